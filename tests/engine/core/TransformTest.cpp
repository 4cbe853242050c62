#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-3f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

TEST(TransformTest, EulerAnglesRoundTripInZThenXThenYOrder) {
    const glm::vec3 cases[] = {{0, 0, 0},   {1, 1, 1},    {30, 0, 0},  {0, 45, 0},
                               {0, 0, 290}, {10, 20, 30}, {80, 200, 5}};
    for (const glm::vec3& euler : cases) {
        ExpectNear(Transform::QuaternionToEuler(Transform::EulerToQuaternion(euler)), euler);
    }
    // Yaw applied last: a 90 degree yaw turns the local forward (after a roll) onto +X.
    const glm::quat q = Transform::EulerToQuaternion({0, 90, 90});
    ExpectNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    World world;
    Transform& parent = GameObject::Create("P").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2.f));

    Transform& kept = GameObject::Create("Kept").GetTransform();
    kept.SetPosition({10, 0, 5});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {10, 0, 5});
    ExpectNear(kept.LocalPosition(), {-2.5f, 0, 0});
    ExpectNear(kept.LossyScale(), glm::vec3(1.f));

    Transform& local = GameObject::Create("Local").GetTransform();
    local.SetLocalPosition({0, 0, 1});
    local.SetParent(&parent, false);
    ExpectNear(local.Position(), {12, 0, 0});
}

TEST(TransformTest, SiblingOrderAndRefusedCycles) {
    World world;
    Transform& root = GameObject::Create("Root").GetTransform();
    Transform& a = GameObject::Create("A", &root).GetTransform();
    Transform& b = GameObject::Create("B", &root).GetTransform();
    Transform& c = GameObject::Create("C", &root).GetTransform();
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(root.GetChild(2), &a);
    c.SetSiblingIndex(0);
    EXPECT_EQ(c.GetSiblingIndex(), 0);
    EXPECT_EQ(root.Find("B"), &b);

    root.SetParent(&a);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(a.Parent(), &root);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    World world;
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    GameObject& child = GameObject::Create("Child");
    child.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

}  // namespace
}  // namespace engine
