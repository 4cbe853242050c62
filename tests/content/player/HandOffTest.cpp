#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/templates/TrackTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/PropType.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"
#include "game/track/BulletDameTarget.h"
#include "game/track/CheckPoint.h"
#include "game/track/CircleTarget.h"
#include "game/track/PropTarget.h"
#include "game/weapons/BulletInGun.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Revolver.h"
#include "tests/content/player/PlayerScene.h"

namespace {

using namespace engine;
using player_test::PlayerScene;

// The shipped runner with its real guns and revolvers, and the shipped track objects placed in
// its way: what a track object hands over has to arrive in the guns. The runner is walked
// forward by hand rather than started, so that its guns do not fire and change the objects.
class HandOffTest : public ::testing::Test {
protected:
    // The scene's start steps have already asked for the sound manager (the revolvers load
    // with a sound), so it is the one to teach the clips that are listened for.
    HandOffTest() {
        KivSoundManager& sound = KivSoundManager::Instance();
        if (!sound.default_audio_source_fx) {
            sound.default_audio_source_fx = sound.GetGameObject().AddComponent<AudioSource>();
        }
        for (const std::string& name :
             {StringConst::SOUND_BREAK_CIRCLE_TARGET, StringConst::SOUND_HIT_CIRCLE_TARGET}) {
            sound.audioClips.push_back(
                std::make_shared<AudioClip>(name, std::vector<float>(441, 0.5f), 44100));
        }
    }

    Character& Runner() { return *scene.parts.player.character; }
    Gun& MainGun() { return *scene.parts.player.guns[0].gun; }

    // The track object's component T, 3 units ahead of the runner; `wire` sets its values
    // before its start step, as a level file does.
    template <class T>
    T& Ahead(std::string_view name, const std::function<void(T&)>& wire = {}) {
        GameObject& object = content::TrackTemplates::Get(name)->Instantiate();
        object.GetTransform().SetPosition(Runner().GetTransform().Position() +
                                          glm::vec3(0.f, 0.f, 3.f));
        T* made = object.GetComponentInChildren<T>();
        EXPECT_NE(made, nullptr) << name;
        if (wire) {
            wire(*made);
        }
        scene.world.Step(PlayerScene::kFrame);
        return *made;
    }

    // Five units forward, at about the runner's own pace, through whatever is ahead.
    void WalkThrough() {
        Transform& runner = Runner().GetTransform();
        for (int i = 0; i < 50; ++i) {
            runner.SetPosition(runner.Position() + glm::vec3(0.f, 0.f, 0.1f));
            scene.world.Step(PlayerScene::kFrame);
        }
    }

    // Damage of every loaded cartridge of gun 0, weakest first.
    std::vector<float> LoadedDames() {
        std::vector<float> dames;
        for (const Ref<BulletInGun>& chamber : MainGun().revolver->ListRevolve) {
            for (const BulletInGun* cartridge = chamber.Get(); cartridge;
                 cartridge = cartridge->LoadedChild()) {
                dames.push_back(cartridge->currentDame);
            }
        }
        std::sort(dames.begin(), dames.end());
        return dames;
    }

    int Played(const std::string& clipName) {
        const auto& output =
            static_cast<const RecordingAudioOutput&>(scene.world.Module<AudioSystem>().Output());
        const auto& voices = output.Voices();
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& voice) {
            return voice.clipName == clipName;
        }));
    }

    PlayerScene scene;
};

TEST_F(HandOffTest, ADamageGateLoadsItsDamageIntoItsCountOfTheWeakestCartridges) {
    std::vector<float> expected = LoadedDames();
    ASSERT_GE(expected.size(), 3u);
    ASSERT_LT(expected.back(), 4.f);
    Ahead<BulletDameTarget>(content::TrackTemplates::damageGate, [](BulletDameTarget& gate) {
        gate.numberBulletAdd = 2;
        gate.dameAdd = 4.f;
    });
    WalkThrough();
    expected[0] = expected[1] = 4.f;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LoadedDames(), expected);
}

TEST_F(HandOffTest, ACheckpointLoadsTheCapacityItCountedIntoTheRevolver) {
    const std::size_t before = LoadedDames().size();
    Ahead<CheckPoint>(content::TrackTemplates::checkPoint,
                      [](CheckPoint& checkPoint) { checkPoint.capacity = 2; });
    WalkThrough();
    EXPECT_EQ(LoadedDames().size(), before + 2);
}

TEST_F(HandOffTest, EachPropGateKindReachesThePlayerAsThatKind) {
    struct Case {
        PropType type;
        float value;
        float fireRate, range, speed;
    };
    // Fire rate is the player's own (a hundredth of the value); range and speed are the
    // guns' (a twentieth and a hundredth).
    const Case cases[] = {
        {PropType::FIRERATE, 20.f, 0.2f, 0.f, 0.f},
        {PropType::RANGE, 20.f, 0.f, 1.f, 0.f},
        {PropType::BULLETSPEED, 50.f, 0.f, 0.f, 0.5f},
        {PropType::RANGE, -40.f, 0.f, -2.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.value);
        const float fireRate = Runner().fireRate;
        const float range = MainGun().bulletDistance;
        const float speed = MainGun().bulletSpeed;
        Ahead<PropTarget>(content::TrackTemplates::propGate, [&c](PropTarget& gate) {
            gate.propType = c.type;
            gate.propValue = c.value;
        });
        WalkThrough();
        EXPECT_NEAR(Runner().fireRate - fireRate, c.fireRate, 1e-5f);
        EXPECT_NEAR(MainGun().bulletDistance - range, c.range, 1e-5f);
        EXPECT_NEAR(MainGun().bulletSpeed - speed, c.speed, 1e-5f);
    }
}

TEST_F(HandOffTest, TheRunnerBreaksACircleTargetWithItsBreakSound) {
    CircleTarget& target = Ahead<CircleTarget>(content::TrackTemplates::circleTarget);
    WalkThrough();
    EXPECT_FALSE(target.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Played(StringConst::SOUND_BREAK_CIRCLE_TARGET), 1);
    EXPECT_EQ(Played(StringConst::SOUND_HIT_CIRCLE_TARGET), 0);
}

}  // namespace
