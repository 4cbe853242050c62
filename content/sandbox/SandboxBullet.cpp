/*
 * Advances the bullet in local z each frame and wraps it at endZ, leaving y alone.
 */
#include "content/sandbox/SandboxBullet.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace content {

using namespace engine;

void SandboxBullet::Update() {
    const float length = endZ - startZ;
    // A range of zero length would make fmod return NaN, so the bullet stands still instead.
    if (length <= 0.f) {
        return;
    }
    Transform& transform = GetTransform();
    glm::vec3 position = transform.LocalPosition();
    position.z += speed * Time::deltaTime;
    // With a range of 0 to 40, z 41.5 becomes 1.5.
    if (position.z > endZ) {
        // Keeps the overshoot, so bullets that started evenly spaced stay so.
        position.z = startZ + std::fmod(position.z - endZ, length);
        if (const Transform* from = muzzle.Get()) {
            position.x = from->LocalPosition().x;
        }
    }
    transform.SetLocalPosition(position);
}

}  // namespace content
