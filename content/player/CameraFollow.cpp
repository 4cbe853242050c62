#include "content/player/CameraFollow.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace content {

using namespace engine;

void CameraFollow::Start() {
    Snap();
}

void CameraFollow::Snap() {
    const glm::vec3 look = lookOffset - offset;
    if (glm::length(look) > 0.f) {
        const glm::vec3 direction = glm::normalize(look);
        // Forward is +Z turned by pitch about X, then by yaw about Y.
        const float pitch = glm::degrees(std::asin(-direction.y));
        const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
        GetTransform().SetEulerAngles({pitch, yaw, 0.f});
    }
    if (target) {
        GetTransform().SetPosition(Place());
    }
}

void CameraFollow::Update() {
    if (!target) {
        return;
    }
    // Frame-rate independent easing towards the place.
    const float share = 1.f - std::exp(-sharpness * Time::deltaTime);
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + (Place() - transform.Position()) * share);
}

glm::vec3 CameraFollow::Place() const {
    // The runner's pose of this tick: the camera moves in ticks too, and drawing blends both
    // alike, so they never shake against each other and the game never reads a drawn pose.
    glm::vec3 followed = target->Position();
    followed.x *= sideFollow;
    return followed + offset;
}

}  // namespace content
