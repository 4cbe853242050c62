/*
 * Checks how a strip changes the forward speed of a Character that crosses it, and how its arrows
 * scroll along it. The speed tests call the trigger handlers directly with the collider of a
 * PlayerContact, so they need no world step. The arrow test lets the world take one fixed step and
 * then reads the local positions.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/track/BangChuyen.h"
#include "tests/game/track/PlayerContact.h"

using namespace engine;

namespace {

class BangChuyenTest : public ::testing::Test {
protected:
    // A tick a fixed step: one Step moves the arrows once.
    BangChuyenTest() { Time::tickDeltaTime = Time::fixedDeltaTime; }

    // The colour is set right after AddComponent and before a world step, so the strip has it by
    // its first update.
    BangChuyen& MakeStrip(bool isRed) {
        BangChuyen& strip =
            GameObject::Create(isRed ? "RedStrip" : "GreenStrip").AddComponent<BangChuyen>();
        strip.isRed = isRed;
        return strip;
    }

    // Declared before player, so the world is constructed first and destroyed last.
    World world;
    PlayerContact player;
};

TEST_F(BangChuyenTest, StripSetsTheForwardSpeedAndLeavingRestoresTheNormalOne) {
    BangChuyen& red = MakeStrip(true);
    BangChuyen& green = MakeStrip(false);
    Character& runner = player.character;

    red.OnTriggerEnter(player.collider);
    EXPECT_FLOAT_EQ(runner.GetStraightSpeed(), 0.5f);
    red.OnTriggerExit(player.collider);
    EXPECT_FLOAT_EQ(runner.GetStraightSpeed(), 1.f);

    green.OnTriggerEnter(player.collider);
    EXPECT_FLOAT_EQ(runner.GetStraightSpeed(), 2.f);

    // Straight from the green strip onto the red one: the green exit comes last and wins.
    red.OnTriggerEnter(player.collider);
    green.OnTriggerExit(player.collider);
    EXPECT_FLOAT_EQ(runner.GetStraightSpeed(), 1.f);

    // A speed of 3 matches neither the red 0.5 nor the 2 that stood when red was entered, so a 1
    // afterwards can only be the fixed normal speed.
    runner.SetStraightSpeed(3.f);
    red.OnTriggerExit(player.collider);
    EXPECT_FLOAT_EQ(runner.GetStraightSpeed(), 1.f) << "the normal speed, not the one it found";
}

TEST_F(BangChuyenTest, OtherLayersLeaveTheSpeedAlone) {
    BangChuyen& green = MakeStrip(false);
    player.object.SetLayer(Layers::Target);
    green.OnTriggerEnter(player.collider);
    EXPECT_FLOAT_EQ(player.character.GetStraightSpeed(), 1.f);
    // At the normal speed a wrongly handled exit would go unnoticed, since it writes 1 as well.
    // Starting from 2 makes it show.
    player.character.SetStraightSpeed(2.f);
    green.OnTriggerExit(player.collider);
    EXPECT_FLOAT_EQ(player.character.GetStraightSpeed(), 2.f);
}

TEST_F(BangChuyenTest, ArrowsScrollTowardsTheEndAndWrapToTheStart) {
    struct Case {
        bool isRed;
        float endY;
        // Per physics step at the default speed of 10.
        float step;
    };
    const float step = 10.f * Time::fixedDeltaTime;
    for (const Case& c : {Case{false, 1.f, step}, Case{true, -1.f, -step}}) {
        SCOPED_TRACE(c.isRed ? "red" : "green");
        BangChuyen& strip = MakeStrip(c.isRed);
        Transform& root = strip.GetTransform();
        GameObject& start = GameObject::Create("Start", &root);
        GameObject& end = GameObject::Create("End", &root);
        GameObject& moving = GameObject::Create("Arrow", &root);
        GameObject& arrived = GameObject::Create("Arrow", &root);
        // The z of 0.5 marks the start: the arrows begin at z 0, so finding 0.5 on one proves that
        // it took its position from here.
        start.GetTransform().SetLocalPosition({0.f, 0.f, 0.5f});
        end.GetTransform().SetLocalPosition({0.f, c.endY, 0.f});
        moving.GetTransform().SetLocalPosition({0.2f, 0.f, 0.f});
        // Stands exactly at the end's y, so the wrap and the next move both happen within the
        // single step.
        arrived.GetTransform().SetLocalPosition({0.2f, c.endY, 0.f});
        strip.start = start.GetTransform();
        strip.end = end.GetTransform();
        strip.listArrow = {moving.GetTransform(), arrived.GetTransform()};

        world.Step(Time::fixedDeltaTime);

        const glm::vec3 movedOn = moving.GetTransform().LocalPosition();
        EXPECT_NEAR(movedOn.y, c.step, 1e-5f);
        EXPECT_FLOAT_EQ(movedOn.x, 0.2f);
        const glm::vec3 wrapped = arrived.GetTransform().LocalPosition();
        EXPECT_NEAR(wrapped.y, c.step, 1e-5f) << "back at the start, then one step on";
        EXPECT_FLOAT_EQ(wrapped.z, 0.5f);
        // Removed before the next colour, so the red pass steps its own strip alone.
        Object::DestroyImmediate(strip.GetGameObject());
    }
}

}  // namespace
