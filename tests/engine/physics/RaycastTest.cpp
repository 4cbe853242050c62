/*
 * Casts rays into small worlds of boxes, spheres and capsules and checks what they report. The
 * first test is a table: each row builds its solids through Make in a world of its own, casts once
 * without a step, and compares the hit with values worked out by hand. The later tests keep one
 * world and change it between casts, which shows when a change is seen: at once for switching a
 * collider on or off, but only after a step or a SyncTransforms for a moved transform. The last
 * test checks the order and count of RaycastAll.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactRecorder.h"

namespace engine {
namespace {

constexpr float kHitTolerance = 1e-4f;

// Filled by position in the rows, so the field order matters: a row that wants only another scale
// must still spell out the layer and the angles before it.
struct Solid {
    const char* name;
    ShapeKind kind;
    glm::vec3 position;
    // Box size, or (radius, height, unused) for spheres and capsules.
    glm::vec3 dims;
    int layer = Layers::Target;
    glm::vec3 eulerDegrees{0.f};
    glm::vec3 scale{1.f};
    bool enabled = true;
};

// Create takes no world, so the tests construct their World before they call this.
GameObject& Make(const Solid& solid) {
    GameObject& object = GameObject::Create(solid.name);
    object.SetLayer(solid.layer);
    Transform& transform = object.GetTransform();
    transform.SetPosition(solid.position);
    transform.SetEulerAngles(solid.eulerDegrees);
    transform.SetLocalScale(solid.scale);
    // The cases share this pointer so that the enabled flag is applied in one place. A new shape
    // kind needs a case of its own, or the pointer is still null when it is used after the switch.
    Collider* collider = nullptr;
    switch (solid.kind) {
        case ShapeKind::Box:
            collider = &object.AddComponent<BoxCollider>(solid.dims);
            // Boxes are triggers here, so the box rows also show that a ray reports trigger
            // colliders.
            collider->isTrigger = true;
            break;
        case ShapeKind::Sphere:
            collider = &object.AddComponent<SphereCollider>(solid.dims.x);
            break;
        case ShapeKind::Capsule:
            collider = &object.AddComponent<CharacterController>(solid.dims.x, solid.dims.y);
            break;
    }
    collider->SetEnabled(solid.enabled);
    return object;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual[axis], expected[axis], kHitTolerance) << what << " axis " << axis;
    }
}

// The bounds are in world space and hold half sizes: a box of 2 x 2 x 0.1 is expected with extents
// (1, 1, 0.05).
struct Expected {
    const char* name;
    float distance;
    glm::vec3 normal;
    Bounds bounds;
};

// An empty hit means that the ray must miss. The direction may have any length but zero, since it
// is normalised to work out the expected point.
struct RayCase {
    const char* description;
    std::vector<Solid> solids;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    int mask;
    std::optional<Expected> hit;
};

// For the box turned 30 degrees about y. The ray along z meets the face with normal (-0.5, 0,
// -0.866) at 3 - 0.5 / 0.866 = 2.423, and the world bounds grow to 0.5 * (0.866 + 0.5) = 0.683 on
// x and z.
const float kSin30 = 0.5f;
const float kCos30 = std::sqrt(3.f) / 2.f;
// Normal of a face that looks back along +z. A ray starting inside a box is expected to get it
// too, as the reverse of its own direction, with distance 0.
const glm::vec3 kBack(0.f, 0.f, -1.f);

TEST(RaycastTest, FindsTheNearestColliderOfTheMaskWithItsPointNormalAndBounds) {
    // Near face at 0.2 - 0.05 = 0.15, far face at 0.25, so both lie inside a reach of 0.4.
    const Solid thin{"Thin", ShapeKind::Box, {0.f, 0.f, 0.2f}, {2.f, 2.f, 0.1f}};
    const Bounds thinBounds{{0.f, 0.f, 0.2f}, {1.f, 1.f, 0.05f}};
    // Distances are centre minus half depth: the blocker gives 0.1 - 0.025 = 0.075, and the far
    // box starts at 0.6, past the reach of 0.4. The ball scaled by (2, 1, 1) grows evenly to
    // radius 1, so it is met at 2. The missed ball's centre is sqrt(0.45² + 0.45²) = 0.636 off the
    // ray, more than its radius of 0.5, though its bounds reach across the ray.
    const RayCase cases[] = {
        {"a thin target wholly inside one step's travel",
         {thin},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 1.f},
         0.4f,
         Layers::Mask("Target"),
         Expected{"Thin", 0.15f, kBack, thinBounds}},
        {"a nearer collider on another layer is ignored",
         {thin, {"Blocker", ShapeKind::Box, {0.f, 0.f, 0.1f}, {2.f, 2.f, 0.05f}, Layers::Default}},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 1.f},
         0.4f,
         Layers::Mask("Target"),
         Expected{"Thin", 0.15f, kBack, thinBounds}},
        {"the same collider is hit when its layer is in the mask",
         {thin, {"Blocker", ShapeKind::Box, {0.f, 0.f, 0.1f}, {2.f, 2.f, 0.05f}, Layers::Default}},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 1.f},
         0.4f,
         Layers::Mask("Target", "Default"),
         Expected{"Blocker", 0.075f, kBack, {{0.f, 0.f, 0.1f}, {1.f, 1.f, 0.025f}}}},
        {"a target beyond the reach",
         {{"Far", ShapeKind::Box, {0.f, 0.f, 0.65f}, {2.f, 2.f, 0.1f}}},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 1.f},
         0.4f,
         Layers::Everything,
         std::nullopt},
        {"a ray starting inside a box hits it at once, not what lies beyond",
         {{"Around", ShapeKind::Box, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}},
          {"Beyond", ShapeKind::Box, {0.f, 0.f, 2.f}, {1.f, 1.f, 1.f}}},
         {0.1f, 0.2f, 0.3f},
         {0.f, 0.f, 1.f},
         5.f,
         Layers::Everything,
         Expected{"Around", 0.f, kBack, {{0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}}}},
        {"a turned box, cast along an unnormalised direction",
         {{"Turned",
           ShapeKind::Box,
           {0.f, 0.f, 3.f},
           {1.f, 1.f, 1.f},
           Layers::Target,
           {0.f, 30.f, 0.f}}},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 5.f},
         10.f,
         Layers::Everything,
         Expected{"Turned",
                  (0.5f + 3.f * kCos30) / kCos30 - 1.f / kCos30,
                  {-kSin30, 0.f, -kCos30},
                  {{0.f, 0.f, 3.f}, {0.5f * (kCos30 + kSin30), 0.5f, 0.5f * (kCos30 + kSin30)}}}},
        {"a scaled box",
         {{"Long",
           ShapeKind::Box,
           {0.f, 0.f, 3.f},
           {1.f, 1.f, 1.f},
           Layers::Target,
           {0.f, 0.f, 0.f},
           {1.f, 1.f, 4.f}}},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 1.f},
         10.f,
         Layers::Everything,
         Expected{"Long", 1.f, kBack, {{0.f, 0.f, 3.f}, {0.5f, 0.5f, 2.f}}}},
        {"a sphere grows with its scale",
         {{"Ball",
           ShapeKind::Sphere,
           {0.f, 0.f, 3.f},
           {0.5f, 0.f, 0.f},
           Layers::Target,
           {0.f, 0.f, 0.f},
           {2.f, 1.f, 1.f}}},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 1.f},
         10.f,
         Layers::Everything,
         Expected{"Ball", 2.f, kBack, {{0.f, 0.f, 3.f}, {1.f, 1.f, 1.f}}}},
        {"a ray through a sphere's bounds but past the sphere",
         {{"Ball", ShapeKind::Sphere, {0.45f, 0.45f, 3.f}, {0.5f, 0.f, 0.f}}},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 1.f},
         10.f,
         Layers::Everything,
         std::nullopt},
        {"a character's capsule, met on its side",
         {{"Runner", ShapeKind::Capsule, {0.f, 0.f, 3.f}, {0.5f, 2.f, 0.f}}},
         {0.f, 0.5f, 0.f},
         {0.f, 0.f, 1.f},
         10.f,
         Layers::Everything,
         Expected{"Runner", 2.5f, kBack, {{0.f, 0.f, 3.f}, {0.5f, 1.f, 0.5f}}}},
        {"a disabled collider",
         {{"Off",
           ShapeKind::Box,
           {0.f, 0.f, 3.f},
           {1.f, 1.f, 1.f},
           Layers::Target,
           {0.f, 0.f, 0.f},
           {1.f, 1.f, 1.f},
           false}},
         {0.f, 0.f, 0.f},
         {0.f, 0.f, 1.f},
         10.f,
         Layers::Everything,
         std::nullopt},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.description);
        World world;
        for (const Solid& solid : c.solids) {
            Make(solid);
        }
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit);
        // A mismatch ends the whole test, so the rows after it do not run. Past this line a found
        // hit has an expected one to compare with.
        ASSERT_EQ(found, c.hit.has_value());
        if (!found) {
            continue;
        }
        const Expected& expected = *c.hit;
        ASSERT_TRUE(hit.collider);
        EXPECT_EQ(hit.collider->GetGameObject().Name(), expected.name);
        EXPECT_NEAR(hit.distance, expected.distance, kHitTolerance);
        // The distance counts world units, not multiples of the direction: the row with a
        // direction 5 long still expects its point 2.423 from the origin.
        ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * expected.distance, "point");
        ExpectNear(hit.normal, expected.normal, "normal");
        const Bounds bounds = hit.collider->bounds();
        ExpectNear(bounds.center, expected.bounds.center, "bounds centre");
        ExpectNear(bounds.extents, expected.bounds.extents, "bounds extents");
    }
}

// The unit box has its near face half a unit before its centre, so the distance tells which
// position the cast used: 2.5 for z = 3 and 5.5 for z = 6.
TEST(RaycastTest, SeesAMovedColliderOnlyAfterTheNextStepOrSync) {
    test::StepWorld world;
    GameObject& target = Make({"Target", ShapeKind::Box, {0.f, 0.f, 3.f}, {1.f, 1.f, 1.f}});
    world.Step(0.02);
    target.GetTransform().SetPosition({0.f, 0.f, 6.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 10.f, Layers::Everything, hit));
    EXPECT_NEAR(hit.distance, 2.5f, kHitTolerance) << "where the last sync left it";

    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 10.f, Layers::Everything, hit));
    EXPECT_NEAR(hit.distance, 5.5f, kHitTolerance);

    // The near face is now at 19.5, past the reach of 10. The old place would still give a hit at
    // 5.5, so a miss proves that the step took over the move.
    target.GetTransform().SetPosition({0.f, 0.f, 20.f});
    world.Step(0.02);
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 10.f, Layers::Everything, hit));
}

// Colliders switched off and on between two casts (pooled objects do it all the time) must
// leave every other moved collider of their layer where it went. The boxes move sideways, out
// of the rays that would still pass where they were.
TEST(RaycastTest, MovedCollidersAreSeenWhereTheyWentWhileOthersComeAndGo) {
    World world;
    std::vector<GameObject*> boxes;
    // Lanes are 2 apart and boxes 1 wide, so a ray up the middle of a lane can meet only the box
    // of that lane.
    for (int lane = 0; lane < 5; ++lane) {
        boxes.push_back(&Make({"Box", ShapeKind::Box, {2.f * lane, 0.f, 3.f}, {1.f, 1.f, 1.f}}));
    }
    world.Step(0.02);
    // Tells only whether something stands at the lane's shifted place: lane 2 with shift 20 is
    // looked for at x = 24.
    auto hitIn = [](int lane, float shift) {
        RaycastHit hit;
        return Physics::Raycast({2.f * lane + shift, 0.f, 0.f}, {0.f, 0.f, 1.f}, 20.f,
                                Layers::Everything, hit);
    };
    // Moves the given lanes together and steps once after the last, so that one step takes over
    // all the moves.
    auto moveTo = [&](std::initializer_list<int> lanes, float shift) {
        for (int lane : lanes) {
            boxes[lane]->GetTransform().SetPosition({2.f * lane + shift, 0.f, 3.f});
        }
        world.Step(0.02);
    };
    auto collider = [&](int lane) { return boxes[lane]->GetComponent<Collider>(); };

    // The boxes go from x = 0..8 to x = 20..28, so no new place coincides with an old one.
    moveTo({0, 1, 2, 3, 4}, 20.f);
    // Two leave and one of them returns with no step between. Lane 1 must come back at its moved
    // place, and lane 4 alone must stay unseen.
    collider(1)->SetEnabled(false);
    collider(4)->SetEnabled(false);
    collider(1)->SetEnabled(true);
    for (int lane = 0; lane < 5; ++lane) {
        EXPECT_EQ(hitIn(lane, 20.f), lane != 4) << "lane " << lane;
    }

    // Lane 1 stays at x = 22 and lane 4 stays off. Switching lane 0 off right after the step must
    // not disturb lanes 2 and 3, which moved with it.
    moveTo({0, 2, 3}, 40.f);
    collider(0)->SetEnabled(false);
    EXPECT_FALSE(hitIn(0, 40.f));
    EXPECT_TRUE(hitIn(2, 40.f));
    EXPECT_TRUE(hitIn(3, 40.f));
}

// Made in the order C, A, B but met at 6.5, 2.5 and 4.5, so the order of creation cannot pass for
// the order of distance.
TEST(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    World world;
    Make({"C", ShapeKind::Box, {0.f, 0.f, 7.f}, {1.f, 1.f, 1.f}});
    Make({"A", ShapeKind::Sphere, {0.f, 0.f, 3.f}, {0.5f, 0.f, 0.f}});
    Make({"B", ShapeKind::Box, {0.f, 0.f, 5.f}, {1.f, 1.f, 1.f}, Layers::Default});
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 20.f, Layers::Everything, hits),
              3);
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.collider->GetGameObject().Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    // B is on the Default layer, so the Target mask leaves A and C.
    EXPECT_EQ(
        Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 20.f, Layers::Mask("Target"), hits),
        2);
}

}  // namespace
}  // namespace engine
