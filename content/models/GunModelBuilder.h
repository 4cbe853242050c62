#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

class GunBody;
struct SkinData;
namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace content {

// The gun models of the catalogue, one GunBody per gun id: pistol, revolver, submachine gun,
// shotgun, rifle and a six-barrelled rotary gun. Every model is built around the cylinder at
// the gun's origin, barrel along local +X and up along +Y, with the muzzle level with the top
// chamber, and shares one grip place so the hand fits them all. Meshes and paints are made
// once per builder and shared by every gun it builds (the player's two, the ones on show).
class GunModelBuilder {
public:
    static constexpr int kModelCount = 6;
    // The cylinder's scale in gun space: the cartridge template's ring of chambers (0.075 from
    // the axis) then lies 0.06 out, and the muzzles are level with the top chamber.
    static constexpr float kCylinderScale = 0.8f;
    static constexpr float kBarrelY = 0.06f;
    // Where the grip is, for the hand that holds it (gun space).
    static constexpr float kGripX = -0.115f;
    static constexpr float kGripY = -0.085f;

    // Plain looks in both states: the models on show at the track, which never wear a skin.
    GunModelBuilder();
    // A gun without a skin in `skins` keeps its plain look in both states.
    explicit GunModelBuilder(const std::vector<SkinData>& skins);
    ~GunModelBuilder();

    // The model of `gunId` under `gun`, shown, with its extra barrels hidden.
    GunBody& Build(int gunId, engine::Transform& gun) const;

private:
    struct Look;
    std::vector<Look> looks;
    std::shared_ptr<engine::Material> dark;
    std::shared_ptr<engine::Material> wood;
    std::shared_ptr<engine::Material> metal;
    std::shared_ptr<engine::Material> brass;
};

}  // namespace content
