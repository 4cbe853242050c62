/*
 * Checks the geometry and the hierarchy of transforms: angle conversion, world and local values
 * across parent changes, cached world values, sibling order and inherited activity. Expected
 * positions are worked out by hand and compared within a tolerance. The last test instead keeps
 * its own model of the child lists, changes it along with the real ones and compares the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/epsilon.hpp>
#include <map>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    // The tolerance is absolute and applies to each component separately.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-3f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(TransformTest, EulerAnglesRoundTripInZThenXThenYOrder) {
    // The angles lie from 0 up to 360 and the pitch stays below 90, so each rotation has one
    // expected triple: 290 must come back as 290, not as -70.
    const glm::vec3 cases[] = {{0, 0, 0},   {1, 1, 1},    {30, 0, 0},  {0, 45, 0},
                               {0, 0, 290}, {10, 20, 30}, {80, 200, 5}};
    for (const glm::vec3& euler : cases) {
        ExpectNear(Transform::QuaternionToEuler(Transform::EulerToQuaternion(euler)), euler);
    }
    // Yaw applied last: a 90 degree yaw turns the local forward (after a roll) onto +X.
    const glm::quat q = Transform::EulerToQuaternion({0, 90, 90});
    ExpectNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
    // The roll takes +X to +Y, and the yaw about Y leaves it there. With the yaw first the result
    // would be -Z.
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    World world;
    Transform& parent = GameObject::Create("P").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    // The parent now maps local +Z to world +X and doubles lengths, which the numbers below rest
    // on.
    parent.SetLocalScale(glm::vec3(2.f));

    Transform& kept = GameObject::Create("Kept").GetTransform();
    kept.SetPosition({10, 0, 5});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {10, 0, 5});
    // The world offset from the parent is (0, 0, 5). Undoing the yaw gives (-5, 0, 0), and halving
    // it for the parent's scale gives -2.5.
    ExpectNear(kept.LocalPosition(), {-2.5f, 0, 0});
    ExpectNear(kept.LossyScale(), glm::vec3(1.f));

    Transform& local = GameObject::Create("Local").GetTransform();
    local.SetLocalPosition({0, 0, 1});
    local.SetParent(&parent, false);
    // The local (0, 0, 1) is kept, so it is doubled, turned to (2, 0, 0) and added to the parent's
    // 10.
    ExpectNear(local.Position(), {12, 0, 0});
}

// World values are cached: every change above a transform, made after its world values were
// read, must still reach it, however far up the change is.
TEST(TransformTest, WorldValuesFollowEveryChangeAboveAfterBeingRead) {
    World world;
    Transform& top = GameObject::Create("Top").GetTransform();
    Transform& middle = GameObject::Create("Middle", &top).GetTransform();
    Transform& leaf = GameObject::Create("Leaf", &middle).GetTransform();
    Transform& other = GameObject::Create("Other").GetTransform();
    leaf.SetLocalPosition({0, 0, 1});
    other.SetPosition({10, 0, 0});
    // One change with the leaf's world values expected after it. The lambdas capture nothing, so
    // they fit a plain function pointer and get the transforms as arguments.
    struct Change {
        const char* name;
        void (*apply)(Transform& top, Transform& middle, Transform& leaf, Transform& other);
        glm::vec3 position;
        glm::vec3 forward;
        glm::vec3 scale;
    };
    // The changes add up: each row starts from the state the previous one left, so inserting or
    // reordering rows alters the expected values of the later ones.
    const Change changes[] = {
        {"top moved",
         [](Transform& t, Transform&, Transform&, Transform&) {
             t.SetPosition({0, 5, 0});
         },
         {0, 5, 1},
         {0, 0, 1},
         {1, 1, 1}},
        {"top turned by euler angles",
         [](Transform& t, Transform&, Transform&, Transform&) {
             // The leaf sits one unit along +Z from the top, and the yaw turns that offset to +X
             // while the height of 5 stays.
             t.SetEulerAngles({0, 90, 0});
         },
         {1, 5, 0},
         {1, 0, 0},
         {1, 1, 1}},
        {"middle scaled",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalScale({2, 2, 2});
         },
         {2, 5, 0},
         {1, 0, 0},
         {2, 2, 2}},
        {"middle rotated in place",
         [](Transform&, Transform& m, Transform&, Transform&) {
             // This cancels the top's yaw, so the offset of 2 points along +Z again. The middle
             // keeps its own -90, which is why the leaf lands at 10 - 2 = 8 once the middle hangs
             // under the other parent.
             m.Rotate({0, -90, 0});
         },
         {0, 5, 2},
         {0, 0, 1},
         {2, 2, 2}},
        {"middle moved under another parent, local values kept",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); },
         {8, 0, 0},
         {-1, 0, 0},
         {2, 2, 2}},
        {"the leaf taken out, world kept",
         [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr); },
         {8, 0, 0},
         {-1, 0, 0},
         {2, 2, 2}},
        {"its old parent moved again",
         [](Transform&, Transform&, Transform&, Transform& o) {
             // The leaf has left this branch, so nothing may change for it.
             o.SetPosition({-10, 0, 0});
         },
         {8, 0, 0},
         {-1, 0, 0},
         {2, 2, 2}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Read first, so that a stale cache would answer.
        (void)leaf.Position();
        (void)leaf.LossyScale();
        change.apply(top, middle, leaf, other);
        ExpectNear(leaf.Position(), change.position);
        ExpectNear(leaf.Forward(), change.forward);
        ExpectNear(leaf.LossyScale(), change.scale);
        // The inverse mapping must follow the change as well: a stale one would not bring the
        // leaf's position back to its origin.
        ExpectNear(leaf.InverseTransformPoint(leaf.Position()), {0, 0, 0});
    }
}

TEST(TransformTest, SiblingOrderAndRefusedCycles) {
    World world;
    Transform& root = GameObject::Create("Root").GetTransform();
    Transform& a = GameObject::Create("A", &root).GetTransform();
    Transform& b = GameObject::Create("B", &root).GetTransform();
    Transform& c = GameObject::Create("C", &root).GetTransform();
    // The order goes from A, B, C to B, C, A.
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(root.GetChild(2), &a);
    // Now it is C, B, A.
    c.SetSiblingIndex(0);
    EXPECT_EQ(c.GetSiblingIndex(), 0);
    EXPECT_EQ(root.Find("B"), &b);

    // A is a child of the root, so this would close a loop. The call is refused and both parent
    // links stay as they were.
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
    // The object's own flag is untouched; only the state inherited from the parent changes, so
    // detaching the child is enough to make it active again.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

// Bullet holes go from their pool onto targets and back all through a level, and child lists
// hand their storage on as they grow and empty: the order must survive every move.
TEST(TransformTest, ChildrenKeepTheirOrderWhileManyComeAndGo) {
    World world;
    Transform& pool = GameObject::Create("Pool").GetTransform();
    Transform& first = GameObject::Create("First").GetTransform();
    Transform& second = GameObject::Create("Second").GetTransform();
    // The model: for each parent, the children in the order they should have.
    std::map<Transform*, std::vector<Transform*>> expected;
    for (Transform* target : {&first, &second}) {
        for (int i = 0; i < 3; ++i) {
            // These parts are never moved and must remain the first three children of their
            // target.
            expected[target].push_back(&GameObject::Create("Part", target).GetTransform());
        }
    }
    for (int i = 0; i < 50; ++i) {
        expected[&pool].push_back(&GameObject::Create("Hole", &pool).GetTransform());
    }
    auto move = [&](Transform& item, Transform& to) {
        // The old parent has to be looked up before SetParent changes it. The reference stays
        // valid when another entry is added, as std::map does not move its elements.
        auto& from = expected[item.Parent()];
        from.erase(std::find(from.begin(), from.end(), &item));
        // A newly parented child goes to the end of the list.
        expected[&to].push_back(&item);
        item.SetParent(&to, true);
    };
    auto check = [&](const char* when) {
        // Every list is compared after each phase, so a move that disturbs a parent it does not
        // concern shows too.
        for (const auto& [parent, children] : expected) {
            EXPECT_EQ(parent->Children(), children)
                << parent->GetGameObject().Name() << " " << when;
        }
    };
    // A copy, because move shortens the pool's list while the loop still picks from it.
    const std::vector<Transform*> holes = expected[&pool];
    for (int i = 0; i < 40; ++i) {
        // 7 and 50 share no factor, so the 40 picks are all different and spread over the pool: 0,
        // 7, 14 up to 49, then 6, 13 and so on.
        move(*holes[static_cast<std::size_t>(i * 7 % 50)], first);
    }
    check("after filling the first");
    for (int i = 39; i >= 0; --i) {
        // With i + 1 holes left, the remainder lies between 0 and i, so the index passes over the
        // three parts and stays in the list. At i = 39 it is 117 % 40 = 37, which picks child 40
        // of 43.
        move(*expected[&first][3 + static_cast<std::size_t>(i * 3 % (i + 1))], pool);
    }
    check("after emptying the first");
    for (int i = 0; i < 30; ++i) {
        move(*expected[&pool][static_cast<std::size_t>(i)], second);
    }
    check("after filling the second");
}

}  // namespace
}  // namespace engine
