/*
 * Tests the gates that change one of the runner's stats: what the sign shows, how bullets raise
 * the value or wear down a block, and what the runner gets by passing through. Gate builds a wired
 * gate, one frame lets its start step dress the sign and block, and Hit then feeds it bullets
 * without physics. Contacts that should return bullet holes go through OnTriggerEnter, which runs
 * the onDisable work before the player hook. The last test goes through real raycasts, to check
 * that a used gate no longer stops them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackTest.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/ItemPoolManager.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"
#include "game/track/PropTarget.h"
#include "game/weapons/Bullet.h"

using namespace engine;

namespace {

class PropTargetTest : public TrackTest {
protected:
    // By default this is an open range gate. The fields are set before the gate wakes, so its
    // first frame already shows the right title, value and block.
    PropTarget& Gate(float value, PropType type = PropType::RANGE, float blockCount = 0.f,
                     BlockType blockType = BlockType::WOOD) {
        return Make<PropTarget>("PropGate", [&](PropTarget& gate) {
            gate.GetGameObject().SetLayer(Layers::Target);
            gate.GetGameObject().AddComponent<BoxCollider>().isTrigger = true;
            gate.propTitleText = Label("Title");
            gate.propCountText = Label("Count");
            WireSign(gate);
            WireBlock(gate);
            gate.propValue = value;
            gate.propType = type;
            gate.blockCount = blockCount;
            gate.blockType = blockType;
        });
    }

    // A bullet hit, as the gate's trigger would deliver it.
    void Hit(PropTarget& gate, float dame) { gate.OnCollideBullet(Shoot(dame)); }
};

// A value with its sign text and look. Whole numbers show no decimals, a fraction is kept, and
// zero counts as positive.
struct ShownProp {
    float value;
    const char* text;
    bool positive;
};

TEST_F(PropTargetTest, ValueShowsSignedWithTheMaterialsOfItsSign) {
    for (const ShownProp& shown : {ShownProp{0.f, "+0", true}, ShownProp{-3.f, "-3", false},
                                   ShownProp{2.5f, "+2.5", true}}) {
        PropTarget& gate = Gate(shown.value);
        Frames();
        EXPECT_EQ(gate.propCountText->text, shown.text);
        EXPECT_EQ(gate.propRenderer->material, shown.positive ? positiveMat : negativeMat);
        EXPECT_EQ(gate.tambien->material, shown.positive ? tambienXanh : tambienDo);
    }
}

TEST_F(PropTargetTest, TitleNamesTheKindOfProp) {
    const std::pair<PropType, const char*> titles[] = {{PropType::RANGE, "Range"},
                                                       {PropType::BULLETSPEED, "Speed"},
                                                       {PropType::FIRERATE, "Fire Rate"}};
    for (const auto& [type, title] : titles) {
        PropTarget& gate = Gate(1.f, type);
        Frames();
        EXPECT_EQ(gate.propTitleText->text, title);
    }
}

// Damage counts in full here, unlike on a money gate: -5 + 4 = -1 stays negative, and -1 + 8 = 7
// crosses zero and swaps both materials. Text and materials are read straight after each hit, so
// the gate has to refresh them within the call.
TEST_F(PropTargetTest, BulletsAddTheirDamageAndCanTurnTheGatePositive) {
    PropTarget& gate = Gate(-5.f);
    Frames();
    TakeSounds();
    Hit(gate, 4.f);
    EXPECT_EQ(gate.propCountText->text, "-1");
    EXPECT_EQ(gate.propRenderer->material, negativeMat);
    Hit(gate, 8.f);
    EXPECT_EQ(gate.propCountText->text, "+7");
    EXPECT_EQ(gate.propRenderer->material, positiveMat);
    EXPECT_EQ(gate.tambien->material, tambienXanh);
    // No frame has run between the two hits; the single frame inside TakeSounds brings out both
    // sounds.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{StringConst::SOUND_HIT_TARGET,
                                                      StringConst::SOUND_HIT_TARGET}));
    // The hit punches the gate's scale.
    world.RunFor(0.2);
    EXPECT_GT(gate.GetTransform().LocalScale().x, 1.f);
}

struct Block {
    BlockType type;
    const std::string* sound;
};

// The block counts bullets, not damage: hits of 0, 9 and 9 take it from 3 to 0 while the value
// stays at 2. The fourth bullet is the first to reach the value, 2 + 4 = 6.
TEST_F(PropTargetTest, ABlockTakesOneHitPerBulletThenTheValueMoves) {
    for (const Block& block : {Block{BlockType::WOOD, &StringConst::SOUND_HIT_WOOD},
                               Block{BlockType::CHAIN, &StringConst::SOUND_HIT_CHAIN}}) {
        PropTarget& gate = Gate(2.f, PropType::RANGE, 3.f, block.type);
        const bool chain = block.type == BlockType::CHAIN;
        GameObject& shown = chain ? *gate.lockObject : *gate.woodObject;
        Text& count = chain ? *gate.lockCountText : *gate.woodCountText;
        Frames();
        // WireBlock leaves both block objects hidden, so the start step must have switched on the
        // one that fits the block type.
        EXPECT_TRUE(shown.ActiveSelf());
        EXPECT_FALSE((chain ? *gate.woodObject : *gate.lockObject).ActiveSelf());
        EXPECT_EQ(count.text, "3");
        TakeSounds();
        // A child bullet counts as a hit on the block too.
        Hit(gate, 0.f);
        EXPECT_EQ(count.text, "2");
        Hit(gate, 9.f);
        EXPECT_EQ(count.text, "1");
        EXPECT_TRUE(gate.isBlock);
        Hit(gate, 9.f);
        EXPECT_EQ(count.text, "0");
        // The hit that brings the count to 0 opens the gate itself, yet its own damage is still
        // not added.
        EXPECT_FALSE(gate.isBlock);
        // Hits on the block vanish there and leave no hole.
        EXPECT_TRUE(disappearEffect->IsPlaying());
        EXPECT_TRUE(gate.onDisable.empty());
        EXPECT_FALSE(shown.ActiveSelf());
        EXPECT_EQ(gate.propCountText->text, "+2");
        EXPECT_EQ(TakeSounds(), std::vector<std::string>(3, *block.sound));
        Hit(gate, 4.f);
        EXPECT_EQ(gate.propCountText->text, "+6");
    }
}

// A blocked gate keeps its value, gives no sound and stays up, while the onDisable work runs all
// the same because the trigger entry runs it before the gate looks at the player. A money gate
// differs: it pays even when blocked.
TEST_F(PropTargetTest, PassingABlockedGateGivesNothingButReturnsItsHoles) {
    PropTarget& gate = Gate(20.f, PropType::FIRERATE, 2.f);
    Frames();
    int holesReturned = 0;
    gate.onDisable.push_back([&holesReturned] { ++holesReturned; });
    Character& runner = Runner();
    TakeSounds();
    // Runner makes no collider, so one is added here to stand as the other side of the contact.
    gate.OnTriggerEnter(runner.GetGameObject().AddComponent<BoxCollider>());
    EXPECT_EQ(holesReturned, 1);
    EXPECT_FLOAT_EQ(runner.fireRateAdd, 0.f);
    EXPECT_TRUE(TakeSounds().empty());
    // An open gate is gone about half a second after contact, so a full second is enough to show
    // that this one did not sink.
    world.RunFor(1.0);
    EXPECT_TRUE(gate.GetGameObject().ActiveSelf());
    EXPECT_TRUE(gate.boxCollider()->Enabled());
}

// Two hits raise the value from 18 to 20, and the runner's fire rate gains a hundredth of it, 0.2.
// The gate then turns grey and sinks one unit, from 0.5 to -0.5, in half a second before it goes
// inactive.
TEST_F(PropTargetTest, PassingAnOpenGateHandsOverTheValueAndSinksTheGate) {
    PropTarget& gate = Gate(18.f, PropType::FIRERATE);
    gate.GetTransform().SetPosition({0.f, 0.5f, 10.f});
    Frames();
    Hit(gate, 1.f);
    Hit(gate, 1.f);
    Character& runner = Runner();
    TakeSounds();
    gate.OnTriggerEnter(runner.GetGameObject().AddComponent<BoxCollider>());
    // The holes went back to their pool before the gate handed over its value.
    EXPECT_EQ(decalPool->reusableInstances.size(), 2u);
    EXPECT_FLOAT_EQ(runner.fireRateAdd, 0.2f);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{StringConst::SOUND_TANG_CHI_SO});
    // Checked before any sinking, since the collider has to be off from the moment of contact.
    EXPECT_FALSE(gate.boxCollider()->Enabled());
    EXPECT_EQ(gate.propRenderer->material, greyMat);
    EXPECT_EQ(gate.tambien->material, tambienXam);
    world.RunFor(0.25);
    EXPECT_LT(gate.GetTransform().Position().y, 0.5f);
    EXPECT_TRUE(gate.GetGameObject().ActiveSelf());
    // Two frames beyond the half second leave room for the sinking to end on a frame boundary.
    world.RunFor(0.25 + 2.0 / 60.0);
    EXPECT_FLOAT_EQ(gate.GetTransform().Position().y, -0.5f);
    EXPECT_FALSE(gate.GetGameObject().ActiveSelf());
}

// Calls the player hook directly, so no onDisable work is involved. The sign of the value picks
// the sound.
TEST_F(PropTargetTest, ANegativeGateSoundsTheDecrease) {
    PropTarget& gate = Gate(-4.f, PropType::RANGE);
    Frames();
    TakeSounds();
    gate.OnCollidePlayer(Runner());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{StringConst::SOUND_GIAM_CHI_SO});
}

TEST_F(PropTargetTest, BulletsPassThroughAUsedGate) {
    PropTarget& gate = Gate(1.f);
    gate.GetTransform().SetPosition({0.f, 0.f, 10.f});
    Frames();
    // The gate was moved by its transform, and the ray tests the physics shapes, so the two are
    // brought in line before each cast.
    Physics::SyncTransforms();
    RaycastHit hit;
    const int targets = Layers::Mask("Target");
    EXPECT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 20.f, targets, hit));
    // No frame follows, so the second ray misses because the collider is off and not because the
    // gate has sunk.
    gate.DiveTarget();
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 20.f, targets, hit));
}

}  // namespace
