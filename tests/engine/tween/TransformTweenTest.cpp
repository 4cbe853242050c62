/*
 * Checks the tweens that move, turn and scale a Transform in local and in world space. The fixture
 * hangs a child under a moved, turned and scaled parent, so a tween that mixed up the two spaces
 * would end at a wrong value. Each test starts its tweens, steps the world in frames of 1/16 s and
 * reads the transform back; a 0.25 s tween is over after four frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFrame.h"

namespace engine {
namespace {

void ExpectClose(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Degrees between two rotations, whichever sign their quaternions carry.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them: 90
    // degrees apart gives 0.7071, whose acos is 45 degrees, doubled 90. Rounding can lift the
    // product just above 1, where acos returns NaN, hence the cap.
    const float cosHalf = std::min(1.f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.f * std::acos(cosHalf));
}

class TransformTweenTest : public ::testing::Test {
protected:
    TransformTweenTest() {
        // A moved, turned and scaled parent, so world and local values differ.
        Transform& parent = GameObject::Create("Parent").GetTransform();
        parent.SetLocalPosition({10.f, 0.f, -4.f});
        parent.SetLocalEulerAngles({0.f, 45.f, 0.f});
        parent.SetLocalScale(glm::vec3(2.f));
        child = &GameObject::Create("Child", &parent).GetTransform();
        child->SetLocalPosition({1.f, 2.f, 3.f});
    }

    // Constructed before the constructor body runs, so the world exists when that body creates its
    // objects.
    test::TweenWorld world;
    Transform* child = nullptr;
};

TEST_F(TransformTweenTest, TweensReachTheirEndValues) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> start;
        std::function<void(const Transform&)> check;
    };
    const glm::quat worldTurn = Transform::EulerToQuaternion({0.f, 90.f, 20.f});
    const glm::quat localTurn = Transform::EulerToQuaternion({30.f, 0.f, 0.f});
    const Case cases[] = {
        {"Move",
         [](Transform& t) {
             return Tween::Move(t, {5.f, 6.f, 7.f}, 0.25f);
         },
         [](const Transform& t) {
             ExpectClose(t.Position(), {5.f, 6.f, 7.f});
         }},
        {"LocalMove",
         [](Transform& t) {
             return Tween::LocalMove(t, {5.f, 6.f, 7.f}, 0.25f);
         },
         [](const Transform& t) {
             ExpectClose(t.LocalPosition(), {5.f, 6.f, 7.f});
         }},
        {"MoveX", [](Transform& t) { return Tween::MoveX(t, 9.f, 0.25f); },
         [start = child->Position()](const Transform& t) {
             // The start is read from child when the table is built. It holds for the target too,
             // which gets the same parent and local position before its tween starts.
             ExpectClose(t.Position(), {9.f, start.y, start.z});
         }},
        {"LocalMoveX", [](Transform& t) { return Tween::LocalMoveX(t, 9.f, 0.25f); },
         [](const Transform& t) {
             ExpectClose(t.LocalPosition(), {9.f, 2.f, 3.f});
         }},
        {"Rotate",
         [](Transform& t) {
             return Tween::Rotate(t, {0.f, 90.f, 20.f}, 0.25f);
         },
         [=](const Transform& t) {
             // acos is steep near 1: a cosine one float step below 1 already reads as about 0.04
             // degrees, so the tolerance has to be wider than that.
             EXPECT_NEAR(AngleBetween(t.Rotation(), worldTurn), 0.f, 0.05f);
         }},
        {"LocalRotate",
         [](Transform& t) {
             // Far enough that the short way runs through the negated end quaternion.
             t.SetLocalEulerAngles({0.f, 0.f, 200.f});
             return Tween::LocalRotate(t, {30.f, 0.f, 0.f}, 0.25f);
         },
         [=](const Transform& t) { EXPECT_EQ(t.LocalRotation(), localTurn); }},
        {"Scale",
         [](Transform& t) {
             return Tween::Scale(t, {2.f, 3.f, 4.f}, 0.25f);
         },
         [](const Transform& t) {
             ExpectClose(t.LocalScale(), {2.f, 3.f, 4.f});
         }},
        {"LocalScale", [](Transform& t) { return Tween::LocalScale(t, 0.5f, 0.25f); },
         [](const Transform& t) { ExpectClose(t.LocalScale(), glm::vec3(0.5f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so the pose one case leaves behind can't reach the next.
        Transform& target = GameObject::Create(c.name, child->Parent()).GetTransform();
        target.SetLocalPosition(child->LocalPosition());
        bool completed = false;
        c.start(target).OnComplete([&] { completed = true; });
        // Eight frames for a four-frame tween, so it is over before completed, which its callback
        // holds by reference, goes out of scope.
        world.RunFor(0.5, test::tweenFrame);
        EXPECT_TRUE(completed);
        c.check(target);
        EXPECT_EQ(Tween::Kill(&target), 0);
    }
}

TEST_F(TransformTweenTest, AxisTweenLeavesTheOtherAxesFree) {
    Tween::LocalMoveX(*child, 9.f, 0.25f).SetEase(Ease::Linear);
    world.Step(test::tweenFrame);
    // After one of four linear frames x stands at 3, a quarter of the way from 1 to 9. It is
    // written back unchanged while y and z move; a tween that kept the whole start vector would
    // return them to 2 and 3.
    child->SetLocalPosition({child->LocalPosition().x, -5.f, 8.f});
    world.RunFor(0.5, test::tweenFrame);
    ExpectClose(child->LocalPosition(), {9.f, -5.f, 8.f});
}

TEST_F(TransformTweenTest, RotationsTakeTheShortWayRound) {
    // 350 to 10 degrees about Y: the short way passes through 0, the long one through 180.
    struct Case {
        const char* name;
        std::function<void(Transform&, const glm::vec3&)> place;
        std::function<Tween(Transform&, const glm::vec3&)> start;
        std::function<glm::quat(const Transform&)> read;
    };
    const Case cases[] = {
        {"LocalRotate", [](Transform& t, const glm::vec3& e) { t.SetLocalEulerAngles(e); },
         [](Transform& t, const glm::vec3& e) { return Tween::LocalRotate(t, e, 0.25f); },
         [](const Transform& t) { return t.LocalRotation(); }},
        {"Rotate", [](Transform& t, const glm::vec3& e) { t.SetEulerAngles(e); },
         [](Transform& t, const glm::vec3& e) { return Tween::Rotate(t, e, 0.25f); },
         [](const Transform& t) { return t.Rotation(); }},
    };
    const glm::quat none{1.f, 0.f, 0.f, 0.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.place(*child, {0.f, 350.f, 0.f});
        // Linear gives four equal steps of 5 degrees, to 355, 0, 5 and 10, which lie 5, 0, 5 and
        // 10 from no turn. The long way would step by 85 and read 95, 180, 95 and 10. With the
        // default ease no frame would land on 0.
        c.start(*child, {0.f, 10.f, 0.f}).SetEase(Ease::Linear);
        float widest = 0.f;
        float nearest = 180.f;
        for (int i = 0; i < 4; ++i) {
            world.Step(test::tweenFrame);
            const float angle = AngleBetween(c.read(*child), none);
            widest = std::max(widest, angle);
            nearest = std::min(nearest, angle);
        }
        EXPECT_LE(widest, 10.01f);
        EXPECT_LT(nearest, 0.01f);  // halfway is straight ahead
        EXPECT_NEAR(AngleBetween(c.read(*child), Transform::EulerToQuaternion({0.f, 10.f, 0.f})),
                    0.f, 0.05f);
    }
}

}  // namespace
}  // namespace engine
