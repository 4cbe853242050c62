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
    // From the target to the camera, and from the target to the point looked at: far enough
    // back and looking far enough ahead that the next gates and targets show below the counters
    // at the top of the screen, with the runner and the gun's cylinder above the home screen's
    // upgrade cards.
    glm::vec3 offset{0.f, 4.f, -5.4f};
    glm::vec3 lookOffset{0.f, 0.f, 3.2f};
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
