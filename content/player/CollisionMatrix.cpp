#include "content/player/CollisionMatrix.h"

#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace content {

using namespace engine;

void CollisionMatrix::Apply() {
    // The runner meets the track through triggers and walls only: bullets leave it from inside
    // its capsule, and fragments and the conveyor (both "NonTarget") must not shove it about.
    Physics::IgnoreLayerCollision(Layers::Player, Layers::NonTarget);
    // A bullet's hits all come from sweeping its box ahead, so a bullet meets nothing: a thousand
    // of them in flight then cost their sweeps and no broadphase.
    for (int layer = 0; layer < Layers::Count; ++layer) {
        Physics::IgnoreLayerCollision(Layers::Bullet, layer);
    }
}

}  // namespace content
