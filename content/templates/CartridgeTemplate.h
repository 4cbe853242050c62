#pragma once

namespace engine {
class Transform;
}  // namespace engine

class BulletInGun;

namespace content {

// The cartridge of one chamber of the revolver cylinder, with its chain of two hidden child
// cartridges. The cylinder places each chamber at its middle, turned so that the cartridge's
// local X runs along the gun and its local Y points out from the cylinder's axis; the case
// sits off the axis along Y, children further out, each showing its damage on its back face,
// towards the runner's camera.
class CartridgeTemplate {
public:
    // How many child levels the chain has under the chamber's own cartridge.
    static constexpr int childLevels = 2;

    static BulletInGun& Build(engine::Transform* parent);
};

}  // namespace content
