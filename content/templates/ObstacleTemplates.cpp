/*
 * Builds the saw, conveyor, crusher and wall as small trees of primitive parts that share the
 * palette's materials. Each public builder makes a root under the given parent, adds the game
 * component and its collider, then hangs the visible parts beneath. Whatever a component moves
 * later, such as arrow rows or rollers, is handed to it here, so a new moving part must also be
 * added to the component's list. Everything is laid out from the root's own origin, and placing
 * the root is left to the caller.
 */
#include "content/templates/ObstacleTemplates.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "content/models/ModelBuilder.h"
#include "content/templates/TrackMeshes.h"
#include "content/templates/TrackPalette.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/BangChuyen.h"
#include "game/track/Crusher.h"
#include "game/track/Saw.h"
#include "game/weapons/Target.h"

namespace content {

using namespace engine;

namespace {

constexpr int kSawTeeth = 12;
// Shared by the conveyor's trigger, its visible strip and the spacing of its arrow columns, so all
// three change together.
constexpr float kTrackWidth = 3.f;
// Conveyor arrows move in a space of a fifth of a world unit, so the strip's speed of 10 is
// 2 world units a second, the runner's own pace on a green strip.
constexpr float kArrowUnit = 0.2f;
constexpr float kArrowSpacing = 1.f;
// World units kept free of arrows at each end of the strip.
constexpr float kArrowMargin = 0.4f;
constexpr float kCrusherWidth = 0.8f;
constexpr int kRollerTeeth = 6;

// The disc reaches 0.9 of the blade's radius and the teeth are centred on its rim, so half of each
// tooth is buried and the rest makes the jagged edge.
void BuildBlade(Transform& blade) {
    const TrackPalette& paint = TrackPalette::Get();
    const float radius = ObstacleTemplates::bladeDiameter * 0.5f;
    // Cylinders turned a quarter about X face the runner with their flat ends; the blade spins
    // about Z in that plane.
    ModelBuilder::Part("Disc", blade, Mesh::Cylinder(), paint.sawSteel, glm::vec3(0.f),
                       {2.f * radius * 0.9f, 0.012f, 2.f * radius * 0.9f}, {90.f, 0.f, 0.f});
    ModelBuilder::Part("Hub", blade, Mesh::Cylinder(), paint.sawHub, glm::vec3(0.f),
                       {0.14f, 0.025f, 0.14f}, {90.f, 0.f, 0.f});
    for (int i = 0; i < kSawTeeth; ++i) {
        // Steps of 30 degrees, measured from +Y towards +X. Tooth 3 stands at 90 degrees, at x
        // 0.27 and y 0, turned by 45 - 90 = -45 degrees, which points a corner of the cube
        // straight outwards.
        const float degrees = 360.f * static_cast<float>(i) / kSawTeeth;
        const float radians = glm::radians(degrees);
        ModelBuilder::Part(
            "Tooth", blade, Mesh::Cube(), paint.sawSteel,
            {radius * 0.9f * glm::sin(radians), radius * 0.9f * glm::cos(radians), 0.f},
            {0.07f, 0.07f, 0.02f}, {0.f, 0.f, 45.f - degrees});
    }
}

// Rows of three arrow heads, spread along the travel so that they stay evenly spaced as each
// one wraps from the end back to the start.
void BuildArrows(BangChuyen& strip, Transform& root, float length) {
    const TrackPalette& paint = TrackPalette::Get();
    Transform& arrows = ModelBuilder::Empty("Arrows", &root, {0.f, 0.025f, 0.f}).GetTransform();
    // A quarter turn about X lays the arrows' plane on the strip, their local +Y along the run.
    arrows.SetLocalEulerAngles({90.f, 0.f, 0.f});
    arrows.SetLocalScale(glm::vec3(kArrowUnit));
    // Half the arrows' run, in arrow units: a strip 10 long gives (5 - 0.4) / 0.2 = 23. The clamp
    // stops a strip shorter than 0.8 from getting a negative half, which would swap start and end.
    const float half = std::max(0.f, length * 0.5f - kArrowMargin) / kArrowUnit;
    // Red strips run their arrows backwards, against the runner.
    const float direction = strip.isRed ? -1.f : 1.f;
    // A green strip runs from -23 to 23 in that example, a red one from 23 to -23.
    const float from = -direction * half;
    const float to = direction * half;
    strip.start = ModelBuilder::Empty("Start", &arrows, {0.f, from, 0.f}).GetTransform();
    strip.end = ModelBuilder::Empty("End", &arrows, {0.f, to, 0.f}).GetTransform();
    // One row for each whole unit of length, and one row even on a strip shorter than that, which
    // also keeps the division below away from zero.
    const int count = std::max(1, static_cast<int>(std::floor(length / kArrowSpacing)));
    // Signed, so red rows step downwards. With 10 rows over 46 units the step is 4.6 and the last
    // row stops one step short of the end, because the end and the start are the same place once a
    // row wraps.
    const float spacing = (to - from) / static_cast<float>(count);
    // A third of the track's width in arrow units: 3 / 3 / 0.2 = 5, which puts the columns one
    // world unit apart.
    const float unitsAcross = kTrackWidth / 3.f / kArrowUnit;
    for (int i = 0; i < count; ++i) {
        Transform& row = ModelBuilder::Empty("Arrow", &arrows,
                                             {0.f, from + spacing * static_cast<float>(i), 0.f})
                             .GetTransform();
        for (const float column : {-1.f, 0.f, 1.f}) {
            ModelBuilder::Part("Head", row, TrackMeshes::Chevron(), paint.conveyorArrow,
                               {column * unitsAcross, 0.f, 0.f}, {3.5f, 2.5f, 1.f},
                               {0.f, 0.f, strip.isRed ? 180.f : 0.f});
        }
        // The row is listed rather than its heads, so the three heads travel as one.
        strip.listArrow.emplace_back(row);
    }
}

// Makes one roller at depth `z` and adds it to the crusher's list. Drum and teeth are children of
// the holder, so turning the holder carries them all.
void BuildRoller(Crusher& crusher, Transform& root, float z) {
    const TrackPalette& paint = TrackPalette::Get();
    Transform& roller = ModelBuilder::Empty("Roller", &root, {0.f, 0.3f, z}).GetTransform();
    // Lying along X, the axis the crusher turns its rollers about.
    ModelBuilder::Part("Drum", roller, Mesh::Cylinder(), paint.crusherRoller, glm::vec3(0.f),
                       {0.34f, kCrusherWidth * 0.5f - 0.03f, 0.34f}, {0.f, 0.f, 90.f});
    for (int i = 0; i < kRollerTeeth; ++i) {
        // Six teeth, 60 degrees apart. Each is turned by the same angle that places it, so its
        // faces stay square to the radius; centred on the drum's surface at 0.17, it stands out by
        // 0.03.
        const float degrees = 360.f * static_cast<float>(i) / kRollerTeeth;
        const float radians = glm::radians(degrees);
        ModelBuilder::Part("Tooth", roller, Mesh::Cube(), paint.crusherTooth,
                           {0.f, 0.17f * glm::cos(radians), 0.17f * glm::sin(radians)},
                           {kCrusherWidth - 0.08f, 0.06f, 0.06f}, {degrees, 0.f, 0.f});
    }
    crusher.rotation.emplace_back(roller);
}

}  // namespace

// Returns the path holder, not the blade. The end markers are the blade's siblings, so they stay
// where they are while the blade travels between them.
GameObject& ObstacleTemplates::BuildSaw(Transform* parent, const glm::vec3& left,
                                        const glm::vec3& right) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& path = ModelBuilder::Empty("Saw", parent);
    Transform& at = path.GetTransform();
    // Raises the blade and both end markers alike, while the slot stays on the ground. The slot
    // runs along X at the left end's z, so the ends should differ only in x: ends at -1 and 1 give
    // a slot 2.12 long.
    const glm::vec3 lift{0.f, bladeHeight, 0.f};
    // A slot in the ground from end to end, where the blade runs.
    ModelBuilder::Box("Slot", at, paint.sawRail, {(left.x + right.x) * 0.5f, 0.005f, left.z},
                      {std::abs(right.x - left.x) + 0.12f, 0.01f, 0.08f});
    GameObject& blade = ModelBuilder::Empty("Blade", &at, lift);
    auto& saw = blade.AddComponent<::Saw>();
    // The trigger sits on the blade's own object and so travels with it.
    auto& touch = blade.AddComponent<SphereCollider>(bladeDiameter * 0.5f);
    touch.isTrigger = true;
    BuildBlade(blade.GetTransform());
    saw.left = ModelBuilder::Empty("Left", &at, left + lift).GetTransform();
    saw.right = ModelBuilder::Empty("Right", &at, right + lift).GetTransform();
    return path;
}

BangChuyen& ObstacleTemplates::BuildConveyor(Transform* parent, bool isRed, float length) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = ModelBuilder::Empty("BangChuyen", parent);
    auto& strip = root.AddComponent<BangChuyen>();
    // Must be set before BuildArrows, which reads it for the direction of the run and of the
    // heads.
    strip.isRed = isRed;
    // The box is raised by half its height so that it covers 0 to 1 above the strip, not the
    // ground below.
    auto& trigger = root.AddComponent<BoxCollider>(glm::vec3(kTrackWidth, 1.f, length),
                                                   glm::vec3(0.f, 0.5f, 0.f));
    trigger.isTrigger = true;
    ModelBuilder::Box("Strip", root.GetTransform(), isRed ? paint.conveyorRed : paint.conveyorGreen,
                      {0.f, 0.01f, 0.f}, {kTrackWidth, 0.02f, length});
    BuildArrows(strip, root.GetTransform(), length);
    return strip;
}

Crusher& ObstacleTemplates::BuildCrusher(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = ModelBuilder::Empty("Crusher", parent);
    auto& crusher = root.AddComponent<Crusher>();
    auto& trigger = root.AddComponent<BoxCollider>(glm::vec3(kCrusherWidth, 0.7f, 1.f),
                                                   glm::vec3(0.f, 0.35f, 0.f));
    trigger.isTrigger = true;
    Transform& at = root.GetTransform();
    // The plates' inner faces lie exactly kCrusherWidth apart: centre 0.43 less half a thickness
    // of 0.03 is 0.4 on either side.
    for (const float side : {-1.f, 1.f}) {
        ModelBuilder::Box("Plate", at, paint.crusherFrame,
                          {side * (kCrusherWidth * 0.5f + 0.03f), 0.32f, 0.f}, {0.06f, 0.64f, 1.f});
    }
    // As wide as the frame from outer face to outer face, 0.92, and sunk 0.02 into the plates'
    // tops so no gap shows.
    ModelBuilder::Box("Bar", at, paint.crusherFrame, {0.f, 0.66f, 0.f},
                      {kCrusherWidth + 0.12f, 0.08f, 0.12f});
    // With centres 0.4 apart and drums 0.34 across, a gap of 0.06 is left for the teeth.
    BuildRoller(crusher, at, -0.2f);
    BuildRoller(crusher, at, 0.2f);
    return crusher;
}

// The collider and the visible block take the same size and middle, so bullets stop where the wall
// is seen to be.
Target& ObstacleTemplates::BuildWall(Transform* parent, const glm::vec3& size) {
    GameObject& root = ModelBuilder::Empty("Wall", parent);
    root.SetLayer(Layers::Target);
    auto& wall = root.AddComponent<Target>();
    const glm::vec3 middle{0.f, size.y * 0.5f, 0.f};
    root.AddComponent<BoxCollider>(size, middle);
    ModelBuilder::Box("Block", root.GetTransform(), TrackPalette::Get().wall, middle, size);
    return wall;
}

}  // namespace content
