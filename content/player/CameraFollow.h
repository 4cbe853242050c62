#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace content {

// Keeps the camera behind and above the runner, looking ahead along the track. It follows the
// run and the push-backs closely but only part of the steering, so the track stays put on
// screen while the runner moves across it.
class CameraFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    // From the target to the camera, and from the target to the point looked at: high enough
    // to see the gun's cylinder over the runner's head, with the track ahead above it and the home
    // screen's buttons below.
    glm::vec3 offset{0.f, 3.6f, -2.6f};
    glm::vec3 lookOffset{0.f, 0.f, 2.f};
    // Share of the target's sideways position the camera takes.
    float sideFollow = 0.4f;
    // How quickly the camera closes the distance to its place, per second.
    float sharpness = 10.f;

    // Jumps to the place at once, turned towards the point looked at.
    void Snap();

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 Place() const;
};

}  // namespace content
