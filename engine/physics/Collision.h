#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;

// What a behaviour learns when a solid contact begins or ends. Valid only during the call.
class Collision {
public:
    // The other side of the contact.
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    // Where the two shapes touch, and the direction from the other shape towards the
    // receiver's. On exit: where they last touched.
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    // The receiver's velocity minus the other's, as they were before the step that made or
    // last kept the contact.
    glm::vec3 relativeVelocity{0.f};
};

}  // namespace engine
