/*
 * Assembles one complete gun as a tree of objects under the holder and connects its parts to the
 * Gun component. Build adds a body per model, then the cylinder, hand, glove and clock, and last a
 * bullet pool that hangs under a separate root. Meshes and paints come from one set made on first
 * use and shared by every gun built here. The hand, glove and clock meshes are modelled directly
 * in gun space around the grip, so their objects sit at the gun's origin without an offset.
 */
#include "content/player/GunBuilder.h"

#include "content/models/GunModelBuilder.h"
#include "content/models/ModelBuilder.h"
#include "content/models/ShapeMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ItemPoolManager.h"
#include "game/weapons/Clock.h"
#include "game/weapons/Glove.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunBody.h"
#include "game/weapons/Hand.h"
#include "game/weapons/Revolver.h"

namespace content {

using namespace engine;

namespace {

// Taken from the model builder so that fist, glove and forearm move along when the grip does.
constexpr float kGripX = GunModelBuilder::kGripX;
constexpr float kGripY = GunModelBuilder::kGripY;
// The forearm runs straight back from the fist, under the stocks, towards the runner's elbow.
constexpr float kForearmTilt = 0.f;
// Centre of the forearm box. It is 0.17 long, so it runs from x -0.30 to -0.13, and the wrist at
// -0.175 lies within it.
constexpr glm::vec3 kForearm{-0.215f, kGripY - 0.005f, 0.f};
constexpr float kWristX = -0.175f;

// Meshes and paints held by shared pointers; renderers of both guns point at the same objects, so
// changing a paint in place would show on both.
struct Looks {
    std::shared_ptr<const Mesh> drum;
    std::shared_ptr<const Mesh> pin;
    std::shared_ptr<const Mesh> arm;
    std::shared_ptr<const Mesh> tattoo;
    std::shared_ptr<const Mesh> glove;
    std::shared_ptr<const Mesh> clock;
    std::shared_ptr<Material> drumPaint;
    std::shared_ptr<Material> pinPaint;
    std::shared_ptr<Material> glovePaint;
    std::shared_ptr<Material> clockPaint;
};

// Built once: both guns draw the same meshes.
const Looks& SharedLooks() {
    // A function-local static: the lambda runs on the first call only, and the set then lives
    // until the program ends.
    static const Looks looks = [] {
        Looks made;
        // The cylinder turns about its own Z, which the mount lays along the barrel. Sized in the
        // cartridges' own units: the cases (0.075 out, 0.03 thick) sit half sunk in the drum.
        made.drum =
            ShapeMesh().Rod(glm::vec3(0.f), {0.f, 0.f, 1.f}, 0.11f, 0.085f, 20).Build("Drum");
        // Longer than the drum, 0.15 against 0.11, so the pin shows at both ends.
        made.pin = ShapeMesh().Rod(glm::vec3(0.f), {0.f, 0.f, 1.f}, 0.15f, 0.015f).Build("Pin");
        made.arm = ShapeMesh()
                       .Box({kGripX, kGripY, 0.f}, {0.062f, 0.058f, 0.064f})
                       .Box(kForearm, {0.17f, 0.048f, 0.05f}, {0.f, 0.f, kForearmTilt})
                       .Build("Forearm");
        // Lies on top of the forearm. The arm's upper face is 0.024 above its centre and the plate
        // spans 0.023 to 0.029, so it is sunk slightly and does not flicker against the skin.
        made.tattoo = ShapeMesh()
                          .Box(kForearm + glm::vec3(0.f, 0.026f, 0.f), {0.08f, 0.006f, 0.038f},
                               {0.f, 0.f, kForearmTilt})
                          .Build("Tattoo");
        // Each side of the main box stands 0.004 outside the fist box (0.07 against 0.062 along
        // x), so the glove covers the fist completely.
        made.glove = ShapeMesh()
                         .Box({kGripX, kGripY, 0.f}, {0.07f, 0.066f, 0.072f})
                         .Box({kGripX - 0.04f, kGripY - 0.004f, 0.f}, {0.03f, 0.064f, 0.068f})
                         .Build("Glove");
        // A band slightly thicker than the forearm, 0.058 against 0.048 in height, with a flat
        // face on top.
        made.clock =
            ShapeMesh()
                .Box({kWristX, kForearm.y, 0.f}, {0.022f, 0.058f, 0.058f}, {0.f, 0.f, kForearmTilt})
                .Box({kWristX, kForearm.y + 0.03f, 0.f}, {0.03f, 0.008f, 0.03f})
                .Build("Clock");
        made.drumPaint = ModelBuilder::Paint("Drum", 0x2B2F36);
        made.pinPaint = ModelBuilder::Paint("Pin", 0xC9CED6);
        made.glovePaint = ModelBuilder::Paint("GloveBare", 0xC8A165);
        made.clockPaint = ModelBuilder::Paint("ClockBare", 0x9E9E9E);
        return made;
    }();
    return looks;
}

Revolver& BuildCylinder(Transform& gun, Template* cartridge) {
    const Looks& looks = SharedLooks();
    // A quarter turn about Y takes the mount's +Z to the gun's +X. Keeping that turn on a separate
    // parent leaves the Revolver's own rotation free for spinning about Z.
    Transform& mount = ModelBuilder::Point("CylinderMount", &gun, glm::vec3(0.f), {0.f, 90.f, 0.f});
    GameObject& object = GameObject::Create("Revolver", &mount);
    // The scale sits on the Revolver's object, so the drum and pin below it shrink or grow
    // together.
    object.GetTransform().SetLocalScale(glm::vec3(GunModelBuilder::kCylinderScale));
    Revolver& revolver = object.AddComponent<Revolver>();
    revolver.bulletInGunPrefab = cartridge;
    ModelBuilder::Part("Drum", object.GetTransform(), looks.drum, looks.drumPaint, glm::vec3(0.f));
    ModelBuilder::Part("Pin", object.GetTransform(), looks.pin, looks.pinPaint, glm::vec3(0.f));
    return revolver;
}

// A body part whose renderer shows what is worn; `shown` false keeps it off until then.
template <class Part>
Part& BuildBodyPart(const char* name, Transform& gun, std::shared_ptr<const Mesh> mesh,
                    std::shared_ptr<Material> paint, bool shown) {
    GameObject& object =
        ModelBuilder::Part(name, gun, std::move(mesh), std::move(paint), {}).GetGameObject();
    Part& part = object.AddComponent<Part>();
    // Hooked up before the object may be switched off, so the part already knows its renderer when
    // it is first shown.
    part.m_renderer = object.GetComponent<MeshRenderer>();
    object.SetActive(shown);
    return part;
}

// The Hand sits on an empty parent and controls the tattoo's renderer, not the forearm's. Both
// start with the same skin material, so wearing a tattoo must swap the renderer's material;
// recolouring the shared one would tint the whole arm.
Hand& BuildHand(Transform& gun, const std::shared_ptr<Material>& skinTone) {
    const Looks& looks = SharedLooks();
    GameObject& object = GameObject::Create("Hand", &gun);
    ModelBuilder::Part("Forearm", object.GetTransform(), looks.arm, skinTone, glm::vec3(0.f));
    // Bare skin until a tattoo is worn; the tattoo's paint then shows on the forearm.
    MeshRenderer& tattoo =
        ModelBuilder::Part("Tattoo", object.GetTransform(), looks.tattoo, skinTone, glm::vec3(0.f));
    Hand& hand = object.AddComponent<Hand>();
    hand.m_renderer = tattoo;
    return hand;
}

}  // namespace

// Needs kit.models to be set, as it is used without a check. The templates in the kit are borrowed
// pointers and must outlive the gun and its pool.
GunBuilder::Parts GunBuilder::Build(const std::string& name, Transform& holder, Transform& pools,
                                    const Kit& kit) {
    GameObject& object = GameObject::Create(name, &holder);
    Transform& self = object.GetTransform();
    Gun& gun = object.AddComponent<Gun>();
    // Models are added in id order, so the index in gun.guns equals the model's id.
    for (int id = 0; id < GunModelBuilder::kModelCount; ++id) {
        GunBody& model = kit.models->Build(id, self);
        // The scene shows the first model; the gun picks the saved one when it starts.
        model.GetGameObject().SetActive(id == 0);
        gun.guns.emplace_back(model);
    }
    Revolver& revolver = BuildCylinder(self, kit.cartridge);
    gun.revolver = revolver;
    const Looks& looks = SharedLooks();
    gun.hand = BuildHand(self, kit.skinTone);
    gun.glove = BuildBodyPart<Glove>("Glove", self, looks.glove, looks.glovePaint, false);
    gun.clock = BuildBodyPart<Clock>("Clock", self, looks.clock, looks.clockPaint, false);

    // Each gun has a pool of its own, named after it, such as "BulletPool Gun2". It stays outside
    // the gun's tree, so pooled objects kept under it do not inherit the holder's turn and
    // stretch.
    GameObject& poolObject = GameObject::Create("BulletPool " + name, &pools);
    ItemPoolManager& pool = poolObject.AddComponent<ItemPoolManager>();
    pool.prefab = kit.bullet;
    gun.bulletPool = pool;
    return {gun, revolver, pool};
}

}  // namespace content
