/*
 * Builds a revolver from boxes and cylinders under one holder, whose scale and body colour depend
 * on the gun id. The body materials are made once and shared, so guns of the same colour use the
 * same Material object and a change to it shows on all of them.
 */
#include "content/templates/GunModels.h"

#include <array>
#include <memory>

#include "content/models/ModelBuilder.h"
#include "content/templates/TrackPalette.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

using namespace engine;

namespace {

constexpr float kGrowthPerGun = 0.05f;

// One body colour per gun id, repeating for a catalogue longer than this.
const std::shared_ptr<Material>& BodyPaint(int gunId) {
    static const std::array<std::shared_ptr<Material>, 6> paints{
        std::make_shared<Material>("Track/Gun0", glm::vec4(0.46f, 0.48f, 0.54f, 1.f)),
        std::make_shared<Material>("Track/Gun1", glm::vec4(0.90f, 0.70f, 0.20f, 1.f)),
        std::make_shared<Material>("Track/Gun2", glm::vec4(0.16f, 0.62f, 0.62f, 1.f)),
        std::make_shared<Material>("Track/Gun3", glm::vec4(0.78f, 0.18f, 0.22f, 1.f)),
        std::make_shared<Material>("Track/Gun4", glm::vec4(0.52f, 0.30f, 0.80f, 1.f)),
        std::make_shared<Material>("Track/Gun5", glm::vec4(0.12f, 0.12f, 0.14f, 1.f))};
    // The clamp comes before the cast because a negative int would become a huge unsigned number.
    // Ids wrap after six: 5 gives the last colour and 6 the first again.
    const auto index = static_cast<std::size_t>(gunId < 0 ? 0 : gunId) % paints.size();
    return paints[index];
}

}  // namespace

GameObject& GunModels::Build(Transform& parent, int gunId, const std::string& name) {
    const TrackPalette& paint = TrackPalette::Get();
    const std::shared_ptr<Material>& body = BodyPaint(gunId);
    GameObject& gun = ModelBuilder::Empty(name, &parent);
    Transform& at = gun.GetTransform();
    // Scaling the holder grows the parts about its origin, so gun 4 is 1.2 times as large and
    // keeps its base height.
    at.SetLocalScale(glm::vec3(1.f + kGrowthPerGun * static_cast<float>(gunId)));
    ModelBuilder::Box("Frame", at, body, {0.02f, 0.34f, 0.f}, {0.5f, 0.2f, 0.12f});
    // Cylinders stand along Y; a quarter turn about Z lays them along the barrel.
    ModelBuilder::Part("Barrel", at, Mesh::Cylinder(), body, {0.48f, 0.38f, 0.f},
                       {0.1f, 0.26f, 0.1f}, {0.f, 0.f, 90.f});
    // The drum is 0.24 across against a frame 0.2 high and 0.12 deep, so it bulges out of the
    // frame.
    ModelBuilder::Part("Drum", at, Mesh::Cylinder(), paint.gunDark, {0.06f, 0.34f, 0.f},
                       {0.24f, 0.11f, 0.24f}, {0.f, 0.f, 90.f});
    // Made with Part because Box takes no rotation.
    ModelBuilder::Part("Grip", at, Mesh::Cube(), paint.gunDark, {-0.26f, 0.14f, 0.f},
                       {0.14f, 0.34f, 0.1f}, {0.f, 0.f, 22.f});
    ModelBuilder::Box("Hammer", at, paint.gunDark, {-0.2f, 0.47f, 0.f}, {0.06f, 0.08f, 0.05f});
    ModelBuilder::Box("Sight", at, body, {0.7f, 0.45f, 0.f}, {0.04f, 0.05f, 0.03f});
    return gun;
}

}  // namespace content
