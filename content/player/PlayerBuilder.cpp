#include "content/player/PlayerBuilder.h"

#include <string>

#include "content/models/GunModelBuilder.h"
#include "content/models/ModelBuilder.h"
#include "content/player/RunnerAnimator.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/level/Character.h"
#include "game/weapons/Gun.h"

namespace content {

using namespace engine;

namespace {

// The gun is held in front of the belly, its muzzle at the height the track's targets are built
// for; the camera, high behind, sees its cylinder over the runner's head. Gun space is
// turned so its +X (the barrel) runs along the track and scaled up to read on a phone. Across
// the track the holder is stretched further and each gun shrinks back by as much: the double
// gun's offsets of 0.1 either side then put the two guns a hand apart.
constexpr float kGunScale = 2.f;
constexpr float kHolderAcross = 3.5f;
constexpr float kMuzzleHeight = TrackTemplates::shotHeight;
constexpr glm::vec3 kHolderPosition{0.f, kMuzzleHeight - GunModelBuilder::kBarrelY* kGunScale,
                                    0.75f};

struct RunnerPaints {
    std::shared_ptr<Material> shirt = ModelBuilder::Paint("RunnerShirt", 0xF28C28);
    std::shared_ptr<Material> hair = ModelBuilder::Paint("RunnerHair", 0x5B3A1E);
    std::shared_ptr<Material> pants = ModelBuilder::Paint("RunnerPants", 0x3B5BA5);
    std::shared_ptr<Material> shoes = ModelBuilder::Paint("RunnerShoes", 0xF5F5F5);
    std::shared_ptr<Material> pack = ModelBuilder::Paint("RunnerPack", 0x2BB3A3);
    std::shared_ptr<Material> eyes = ModelBuilder::Paint("RunnerEyes", 0x222222);
};

// A limb hanging from its joint, so turning the joint swings it.
Transform& Limb(const std::string& name, Transform& parent, const glm::vec3& joint, float length,
                float thickness, const std::shared_ptr<Material>& paint,
                const glm::vec3& eulerDegrees = glm::vec3(0.f)) {
    Transform& pivot = ModelBuilder::Point(name, &parent, joint, eulerDegrees);
    ModelBuilder::Part(name + "Mesh", pivot, Mesh::Capsule(), paint, {0.f, -length * 0.5f, 0.f},
                       {thickness, length * 0.5f, thickness});
    return pivot;
}

void BuildRunner(GameObject& player, const std::shared_ptr<Material>& skinTone) {
    const RunnerPaints paints;
    Transform& root = player.GetTransform();
    Transform& body = ModelBuilder::Point("Model", &root, glm::vec3(0.f));
    ModelBuilder::Part("Torso", body, Mesh::Capsule(), paints.shirt, {0.f, 0.55f, 0.f},
                       {0.38f, 0.22f, 0.3f});
    ModelBuilder::Part("Backpack", body, Mesh::Cube(), paints.pack, {0.f, 0.58f, -0.17f},
                       {0.28f, 0.28f, 0.1f});
    ModelBuilder::Part("Head", body, Mesh::Sphere(), skinTone, {0.f, 0.88f, 0.f}, glm::vec3(0.3f));
    ModelBuilder::Part("Hair", body, Mesh::Sphere(), paints.hair, {0.f, 0.93f, -0.02f},
                       {0.31f, 0.25f, 0.31f});
    for (const float side : {-1.f, 1.f}) {
        ModelBuilder::Part(side < 0.f ? "LeftEye" : "RightEye", body, Mesh::Sphere(), paints.eyes,
                           {side * 0.065f, 0.9f, 0.14f}, glm::vec3(0.045f));
        // Both arms reach in and down to the gun held in front.
        Limb(side < 0.f ? "LeftArm" : "RightArm", body, {side * 0.22f, 0.72f, 0.f}, 0.3f, 0.11f,
             paints.shirt, {-55.f, 0.f, side * -25.f});
    }

    auto& animator = player.AddComponent<RunnerAnimator>();
    animator.body = body;
    for (const float side : {-1.f, 1.f}) {
        Transform& leg = Limb(side < 0.f ? "LeftLeg" : "RightLeg", root, {side * 0.09f, 0.36f, 0.f},
                              0.32f, 0.14f, paints.pants);
        ModelBuilder::Part("Shoe", leg, Mesh::Cube(), paints.shoes, {0.f, -0.33f, 0.03f},
                           {0.13f, 0.07f, 0.2f});
        (side < 0.f ? animator.leftLeg : animator.rightLeg) = leg;
    }
}

}  // namespace

PlayerBuilder::Parts PlayerBuilder::Build(const std::vector<SkinData>& skins, Transform& pools) {
    GameObject& player = GameObject::Create("Player");
    // The controller comes first: the rigid body drives the first collider of its object.
    player.AddComponent<CharacterController>(kRadius, kHeight,
                                             glm::vec3(0.f, kHeight * 0.5f + 0.02f, 0.f));
    Rigidbody& body = player.AddComponent<Rigidbody>();
    body.mass = kMass;
    body.drag = kDrag;
    body.useGravity = false;
    body.freezeRotation = true;
    Character& character = player.AddComponent<Character>();

    const std::shared_ptr<Material> skinTone = ModelBuilder::Paint("RunnerSkin", 0xF2C9A0);
    BuildRunner(player, skinTone);
    player.GetComponent<RunnerAnimator>()->character = character;

    Transform& holder = ModelBuilder::Point("GunHolder", &player.GetTransform(), kHolderPosition,
                                            {0.f, -90.f, 0.f});
    holder.SetLocalScale({kGunScale, kGunScale, kHolderAcross});
    const GunModelBuilder models(skins);
    const GunBuilder::Kit kit{&models, skinTone, TrackTemplates::Get(TrackTemplates::bullet).get(),
                              TrackTemplates::Get(TrackTemplates::cartridge).get()};
    Parts parts{character,
                {GunBuilder::Build("Gun", holder, pools, kit),
                 GunBuilder::Build("Gun2", holder, pools, kit)}};
    for (const GunBuilder::Parts& gun : parts.guns) {
        gun.gun->GetTransform().SetLocalScale({1.f, 1.f, kGunScale / kHolderAcross});
        character.guns.emplace_back(gun.gun);
    }
    ModelBuilder::SetLayerRecursively(player, Layers::Player);
    parts.guns[1].gun->GetGameObject().SetActive(false);
    return parts;
}

}  // namespace content
