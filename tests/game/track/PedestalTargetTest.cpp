/*
 * Checks a pedestal that bullets wear down and that ends the level if the player reaches it
 * standing. Each pedestal gets its count and label before start-up; bullets and the runner are
 * then passed straight to its collision methods. Outcomes listens on the shared Observer to hear
 * how the level ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackTest.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/PersistentValue.h"
#include "game/core/StringConst.h"
#include "game/track/PedestalTarget.h"
#include "game/weapons/Bullet.h"

using namespace engine;

namespace {

// Hears how levels end.
struct Outcomes {
    std::vector<ObserverData> heard;
    void OnComplete(ObserverData data) { heard.push_back(data); }
};

struct PedestalHit {
    float dame;
    float count;
    const char* shown;
    bool standing;
};

class PedestalTargetTest : public TrackTest {
protected:
    PedestalTarget& Pedestal(float count) {
        Text& text = Label("Count");
        return Make<PedestalTarget>("Pedestal", [&](PedestalTarget& p) {
            p.count = count;
            p.countText = &text;
        });
    }
};

TEST_F(PedestalTargetTest, StartShowsTheCount) {
    PedestalTarget& pedestal = Pedestal(2.5f);
    Frames();
    EXPECT_EQ(pedestal.countText->text, "2.5");
}

TEST_F(PedestalTargetTest, BulletsWearTheCountDownToZeroAndTheLastBreaksIt) {
    // Each row hits a fresh pedestal of 5: 2 leaves 3, 7 stops at 0 and not at -2, and exactly 5
    // breaks it too.
    const PedestalHit hits[] = {
        {2.f, 3.f, "3", true},
        {7.f, 0.f, "0", false},
        {5.f, 0.f, "0", false},
        // A child bullet carries nothing but is still heard.
        {0.f, 5.f, "5", true},
    };
    for (const PedestalHit& hit : hits) {
        PedestalTarget& pedestal = Pedestal(5.f);
        pedestal.GetTransform().SetPosition({0.f, 0.f, 10.f});
        Frames();
        TakeSounds();
        // Effect and sounds are shared by the rows, so both are cleared before each shot;
        // otherwise an earlier row's effect could pass for this one's.
        disappearEffect->Stop();
        Bullet& bullet = Shoot(hit.dame, {0.5f, 1.f, 9.f});
        pedestal.OnCollideBullet(bullet);
        EXPECT_TRUE(disappearEffect->IsPlaying()) << hit.dame;
        EXPECT_EQ(disappearEffect->GetTransform().Position(), glm::vec3(0.5f, 1.f, 9.5f))
            << hit.dame;
        EXPECT_FLOAT_EQ(pedestal.count, hit.count) << hit.dame;
        EXPECT_EQ(pedestal.countText->text, hit.shown) << hit.dame;
        EXPECT_EQ(pedestal.GetGameObject().ActiveSelf(), hit.standing) << hit.dame;
        EXPECT_FALSE(bullet.isMoving) << hit.dame;
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{StringConst::SOUND_HIT_CIRCLE_TARGET})
            << hit.dame;
    }
}

TEST_F(PedestalTargetTest, ReachingItStandingLosesTheLevel) {
    PedestalTarget& pedestal = Pedestal(5.f);
    Frames();
    Outcomes outcomes;
    const Observer::CallBackObserver callback(&outcomes, &Outcomes::OnComplete);
    Singleton<Observer>::Instance().AddObserver(ObserverKey::CompleteGame, callback);
    // The count may already hold earlier losses, so just its growth is compared.
    const int lostBefore = PersistentValue::Instance().CountGameLose;

    pedestal.OnCollidePlayer(Runner());

    // The observer is shared and the listener is a local, so it is removed before ASSERT_EQ, which
    // returns early on failure and would leave a dangling callback.
    Singleton<Observer>::Instance().RemoveObserver(ObserverKey::CompleteGame, callback);
    ASSERT_EQ(outcomes.heard.size(), 1u);
    EXPECT_EQ(outcomes.heard[0], ObserverData(false));
    EXPECT_EQ(PersistentValue::Instance().CountGameLose, lostBefore + 1);
    EXPECT_TRUE(pedestal.GetGameObject().ActiveSelf());
}

}  // namespace
