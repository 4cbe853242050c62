#pragma once

namespace engine {
class Transform;
}  // namespace engine

class BulletInGun;

namespace content {

// The cartridge of one chamber of the revolver cylinder, with its chain of two hidden child
// cartridges. The cylinder places each chamber at its middle, turned so that the cartridge's
// local X runs along the cylinder's local Z (mount the cylinder with Z along the barrel) and
// its local Y points out from the axis; the case sits off the axis along Y, children further
// out, each showing its damage on its back face, towards the runner's camera.
class CartridgeTemplate {
public:
    // How many child levels the chain has under the chamber's own cartridge.
    static constexpr int childLevels = 2;
    // The case's distance from the cylinder's axis, and each child's further out: a full
    // cylinder reaches chamberRadius + childLevels * childStep + caseRadius from its axis.
    static constexpr float chamberRadius = 0.11f;
    static constexpr float childStep = 0.1f;
    static constexpr float caseRadius = 0.045f;
    static constexpr float caseLength = 0.18f;

    static BulletInGun& Build(engine::Transform* parent);
};

}  // namespace content
