#include "content/templates/TrackStripTemplates.h"

#include <algorithm>
#include <cmath>

#include "content/data/LevelData.h"
#include "content/models/ModelBuilder.h"
#include "content/templates/TrackMeshes.h"
#include "content/templates/TrackPalette.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/SlideRayObject.h"
#include "game/upgrades/SlideRay.h"

namespace content {

using namespace engine;

namespace {

// Ground and walls are drawn in tiles, whose two tones show the distance run.
constexpr float kTile = 4.f;
constexpr float kGroundDepth = 0.4f;
constexpr float kLaneWidth = LevelData::sideLaneMaxX - LevelData::sideLaneMinX;
constexpr float kLaneDepth = 0.3f;
constexpr float kRailWidth = 0.1f;
constexpr float kRailHeight = 0.3f;
// The belt reaches from behind the runner to far enough ahead that fragments ride it to the
// crushers standing a few units past their targets.
constexpr float kBeltBehind = 4.f;
constexpr float kBeltAhead = 36.f;
constexpr float kBeltWidth = 0.7f;
constexpr float kBeltTop = 0.08f;
constexpr float kBeltArrowSpacing = 1.5f;

// A solid box with no look of its own; the tiles beside it are what is seen.
void Solid(const char* name, Transform& parent, const glm::vec3& center, const glm::vec3& size) {
    ModelBuilder::Empty(name, &parent, center).AddComponent<BoxCollider>(size);
}

// Tiles of `size` (x and y; z is the tile length) along z from `from` to `to`.
void Tiles(const char* name, Transform& parent, float x, float y, const glm::vec2& size, float from,
           float to, const TrackPalette::Paint& light, const TrackPalette::Paint& dark) {
    const int count = std::max(1, static_cast<int>(std::ceil((to - from) / kTile)));
    const float length = (to - from) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        ModelBuilder::Box(name, parent, i % 2 == 0 ? light : dark,
                          {x, y, from + (static_cast<float>(i) + 0.5f) * length},
                          {size.x, size.y, length});
    }
}

}  // namespace

GameObject& TrackStripTemplates::BuildTrack(Transform* parent, float length) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = ModelBuilder::Empty("Track", parent);
    Transform& at = root.GetTransform();
    const float from = -leadIn;
    const float to = length + runOut;
    const float middle = (from + to) * 0.5f;
    const float span = to - from;
    const float half = LevelData::trackHalfWidth;

    Tiles("Ground", at, 0.f, -kGroundDepth * 0.5f, {2.f * half, kGroundDepth}, from, to,
          paint.groundLight, paint.groundDark);
    Solid("GroundCollider", at, {0.f, -kGroundDepth * 0.5f, middle},
          {2.f * half, kGroundDepth, span});
    for (const float side : {-1.f, 1.f}) {
        const float x = side * (half + wallThickness * 0.5f);
        Tiles("SideWall", at, x, wallHeight * 0.5f, {wallThickness, wallHeight}, from, to,
              paint.wall, paint.wall);
        Solid("SideWallCollider", at, {x, wallHeight * 0.5f, middle},
              {wallThickness, wallHeight, span});
    }
    // The slide ray's lane: a dark floor beside the right wall, edged by a low rail.
    const float laneX = LevelData::sideLaneX;
    Tiles("Lane", at, laneX, -kLaneDepth * 0.5f, {kLaneWidth, kLaneDepth}, from, to, paint.lane,
          paint.lane);
    Solid("LaneCollider", at, {laneX, -kLaneDepth * 0.5f, middle}, {kLaneWidth, kLaneDepth, span});
    const float railX = LevelData::sideLaneMaxX + kRailWidth * 0.5f;
    const float railY = (kRailHeight - kLaneDepth) * 0.5f;
    const float railHeight = kRailHeight + kLaneDepth;
    Tiles("LaneRail", at, railX, railY, {kRailWidth, railHeight}, from, to, paint.laneRail,
          paint.laneRail);
    Solid("LaneRailCollider", at, {railX, railY, middle}, {kRailWidth, railHeight, span});
    ModelBuilder::Part("Surroundings", at, Mesh::Plane(), paint.surroundings,
                       {0.f, -kGroundDepth - 0.02f, middle}, {5.f, 1.f, span / 10.f + 4.f});
    return root;
}

SlideRay& TrackStripTemplates::BuildSlideRay(Transform* parent) {
    const TrackPalette& paint = TrackPalette::Get();
    GameObject& root = ModelBuilder::Empty("SlideRay", parent);
    auto& ray = root.AddComponent<SlideRay>();
    Transform& at = root.GetTransform();
    const float middle = (kBeltAhead - kBeltBehind) * 0.5f;
    const float span = kBeltAhead + kBeltBehind;
    GameObject& belt = ModelBuilder::Empty("SlideRayObject", &at, {0.f, kBeltTop * 0.5f, middle});
    belt.AddComponent<BoxCollider>(glm::vec3(kBeltWidth, kBeltTop, span));
    belt.AddComponent<SlideRayObject>().ray = ray;
    Tiles("Belt", at, 0.f, kBeltTop * 0.5f, {kBeltWidth, kBeltTop}, -kBeltBehind, kBeltAhead,
          paint.belt, paint.belt);
    // The arrows' plane lies on the belt, their local +Y along the run, in world units.
    Transform& arrows =
        ModelBuilder::Empty("Arrows", &at, {0.f, kBeltTop + 0.005f, 0.f}).GetTransform();
    arrows.SetLocalEulerAngles({90.f, 0.f, 0.f});
    const float from = -kBeltBehind + 0.5f;
    const float to = kBeltAhead - 0.5f;
    ray.start = ModelBuilder::Empty("Start", &arrows, {0.f, from, 0.f}).GetTransform();
    ray.end = ModelBuilder::Empty("End", &arrows, {0.f, to, 0.f}).GetTransform();
    // Evenly spaced over the whole travel, so the spacing holds as each wraps round.
    const int count = static_cast<int>((to - from) / kBeltArrowSpacing);
    const float spacing = (to - from) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        MeshRenderer& head = ModelBuilder::Part(
            "Arrow", arrows, TrackMeshes::Chevron(), paint.beltArrow,
            {0.f, from + spacing * static_cast<float>(i), 0.f}, {0.5f, 0.36f, 1.f});
        ray.listArrow.emplace_back(head.GetTransform());
    }
    return ray;
}

}  // namespace content
