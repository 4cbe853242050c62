#include "content/player/SlideRayBuilder.h"

#include <string>

#include "content/player/ModelKit.h"
#include "content/player/ShapeMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/track/Crusher.h"
#include "game/track/SlideRay.h"
#include "game/track/SlideRayObject.h"

namespace content {

using namespace engine;

namespace {

constexpr float kLength = SlideRayBuilder::kFrontZ - SlideRayBuilder::kBackZ;
constexpr float kMiddleZ = (SlideRayBuilder::kFrontZ + SlideRayBuilder::kBackZ) * 0.5f;
constexpr float kBeltDepth = 0.2f;
// The belt is drawn in short sections: long thin boxes light badly.
constexpr int kSections = 6;
constexpr int kArrows = 9;
constexpr float kCrusherDepth = 1.f;

void BuildBelt(Transform& ray, SlideRay& slideRay, SlideRayObject*& beltOut) {
    const auto rubber = ModelKit::Paint("Belt", 0x3A3F47);
    const auto rail = ModelKit::Paint("BeltRail", 0xF2B705);
    GameObject& belt = GameObject::Create("Belt", &ray);
    belt.SetLayer(Layers::NonTarget);
    belt.GetTransform().SetLocalPosition(
        {0.f, SlideRayBuilder::kTopY - kBeltDepth * 0.5f, kMiddleZ});
    // Solid, so fragments land and ride on it.
    belt.AddComponent<BoxCollider>(glm::vec3(SlideRayBuilder::kWidth, kBeltDepth, kLength));
    SlideRayObject& object = belt.AddComponent<SlideRayObject>();
    object.ray = slideRay;
    beltOut = &object;
    const float section = kLength / kSections;
    for (int i = 0; i < kSections; ++i) {
        const float z = -kLength * 0.5f + section * (static_cast<float>(i) + 0.5f);
        ModelKit::Part("Section", &belt.GetTransform(), Mesh::Cube(), rubber, {0.f, 0.f, z},
                       {SlideRayBuilder::kWidth, kBeltDepth, section});
        for (const float side : {-1.f, 1.f}) {
            ModelKit::Part("Rail", &belt.GetTransform(), Mesh::Cube(), rail,
                           {side * (SlideRayBuilder::kWidth * 0.5f + 0.04f), 0.03f, z},
                           {0.08f, kBeltDepth + 0.06f, section});
        }
    }
}

// The arrows scroll along their holder's local Y, which the holder lays along the track;
// its local -Z is up.
void BuildArrows(Transform& ray, SlideRay& slideRay) {
    Transform& holder =
        ModelKit::Point("Arrows", &ray, {0.f, SlideRayBuilder::kTopY, 0.f}, {90.f, 0.f, 0.f});
    slideRay.start = ModelKit::Point("ArrowStart", &holder, {0.f, SlideRayBuilder::kBackZ, 0.f});
    slideRay.end = ModelKit::Point("ArrowEnd", &holder, {0.f, SlideRayBuilder::kFrontZ - 1.f, 0.f});
    const auto paint = ModelKit::Paint("BeltArrow", 0xFFD23F, true);
    // A chevron pointing along +Y, lying a hair above the belt.
    const std::shared_ptr<const Mesh> chevron =
        ShapeMesh()
            .Box({-0.1f, 0.f, -0.006f}, {0.26f, 0.06f, 0.01f}, {0.f, 0.f, 38.f})
            .Box({0.1f, 0.f, -0.006f}, {0.26f, 0.06f, 0.01f}, {0.f, 0.f, -38.f})
            .Build("Chevron");
    const float travel = SlideRayBuilder::kFrontZ - 1.f - SlideRayBuilder::kBackZ;
    for (int i = 0; i < kArrows; ++i) {
        const float y = SlideRayBuilder::kBackZ + travel * static_cast<float>(i) / kArrows;
        GameObject& arrow = ModelKit::Part("Arrow", &holder, chevron, paint, {0.f, y, 0.f});
        slideRay.listArrow.emplace_back(arrow.GetTransform());
    }
}

Crusher& BuildCrusher(Transform& ray) {
    const auto frame = ModelKit::Paint("CrusherFrame", 0x5D6673);
    const auto roller = ModelKit::Paint("CrusherRoller", 0xB0423A);
    const auto teeth = ModelKit::Paint("CrusherTeeth", 0xD9DDE3);
    GameObject& object = GameObject::Create("Crusher", &ray);
    object.SetLayer(Layers::NonTarget);
    object.GetTransform().SetLocalPosition(
        {0.f, 0.f, SlideRayBuilder::kFrontZ - kCrusherDepth * 0.5f});
    // Above the belt's own collider: only what rides on the belt goes in.
    const float bottom = SlideRayBuilder::kTopY + 0.03f;
    BoxCollider& mouth = object.AddComponent<BoxCollider>(
        glm::vec3(SlideRayBuilder::kWidth + 0.1f, 0.8f, kCrusherDepth),
        glm::vec3(0.f, bottom + 0.4f, 0.f));
    mouth.isTrigger = true;
    Crusher& crusher = object.AddComponent<Crusher>();
    Transform* self = &object.GetTransform();
    for (const float side : {-1.f, 1.f}) {
        ModelKit::Part("Cheek", self, Mesh::Cube(), frame, {side * 0.5f, 0.6f, 0.f},
                       {0.1f, 1.2f, 0.9f});
    }
    ModelKit::Part("Top", self, Mesh::Cube(), frame, {0.f, 1.22f, 0.f}, {1.1f, 0.08f, 0.9f});
    const std::shared_ptr<const Mesh> drum =
        ShapeMesh().Rod(glm::vec3(0.f), {1.f, 0.f, 0.f}, 0.9f, 0.16f, 16).Build("CrusherDrum");
    const std::shared_ptr<const Mesh> ridges = ShapeMesh()
                                                   .Box({0.f, 0.17f, 0.f}, {0.86f, 0.06f, 0.05f})
                                                   .Box({0.f, -0.17f, 0.f}, {0.86f, 0.06f, 0.05f})
                                                   .Box({0.f, 0.f, 0.17f}, {0.86f, 0.05f, 0.06f})
                                                   .Box({0.f, 0.f, -0.17f}, {0.86f, 0.05f, 0.06f})
                                                   .Build("CrusherTeeth");
    for (const float z : {-0.2f, 0.2f}) {
        // The crusher turns each roller about X through its own rotation.
        GameObject& pivot = ModelKit::Part("Roller", self, drum, roller, {0.f, 0.62f, z});
        ModelKit::Part("Teeth", &pivot.GetTransform(), ridges, teeth, glm::vec3(0.f));
        crusher.rotation.emplace_back(pivot.GetTransform());
    }
    return crusher;
}

}  // namespace

SlideRayBuilder::Parts SlideRayBuilder::Build() {
    GameObject& object = GameObject::Create("SlideRay");
    object.GetTransform().SetPosition({kLaneX, 0.f, 0.f});
    SlideRay& slideRay = object.AddComponent<SlideRay>();
    SlideRayObject* belt = nullptr;
    BuildBelt(object.GetTransform(), slideRay, belt);
    BuildArrows(object.GetTransform(), slideRay);
    Crusher& crusher = BuildCrusher(object.GetTransform());
    return {slideRay, belt, crusher};
}

}  // namespace content
