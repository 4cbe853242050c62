/*
 * Checks that a buff is chosen by its index in the effect's list and that an index outside the
 * list only logs a warning. The fixture fills the list with four bursts, and the tests compare how
 * many particles each holds.
 */
#include "game/upgrades/FollowCamEffect.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/game/upgrades/UpgradesTestScene.h"

using namespace engine;

namespace {

class FollowCamEffectTest : public UpgradesTest {
protected:
    FollowCamEffectTest() {
        GameObject& object = GameObject::Create("FollowCamEffect");
        effect = &object.AddComponent<FollowCamEffect>();
        // The position in this list is the kind that PlayBuffEffect takes, so 2 plays "FireRate".
        for (const char* name : {"Power", "Capacity", "FireRate", "Income"}) {
            ParticleSystem& buff =
                GameObject::Create(name, &object.GetTransform()).AddComponent<ParticleSystem>();
            // One long-lived particle per play, so playing kind 2 twice reads as a count of 2.
            buff.burstCount = 1;
            buff.lifetime = 60.f;
            effect->listBuffEffect.emplace_back(&buff);
        }
    }

    std::vector<int> Bursts() const {
        std::vector<int> counts;
        for (const Ref<ParticleSystem>& buff : effect->listBuffEffect) {
            counts.push_back(buff->ParticleCount());
        }
        return counts;
    }

    FollowCamEffect* effect = nullptr;
};

TEST_F(FollowCamEffectTest, PlaysTheBuffOfTheKindAsked) {
    effect->PlayBuffEffect(2);
    effect->PlayBuffEffect(0);
    effect->PlayBuffEffect(2);
    EXPECT_EQ(Bursts(), (std::vector<int>{1, 0, 2, 0}));
}

TEST_F(FollowCamEffectTest, AnUnknownKindIsReported) {
    // The two values just outside the valid range of 0 to 3.
    for (int id : {-1, 4}) {
        effect->PlayBuffEffect(id);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no buff effect " + std::to_string(id)));
    }
    EXPECT_EQ(Bursts(), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
