#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The objects the game makes many of and keeps in pools: bullets, the holes they leave, the
// fragments knocked off circle targets and the coins of a money burst.
class PooledTemplates {
public:
    // A slug on the "Bullet" layer, its long axis local X (the gun turns it to fly along +Z),
    // with a trigger so that track objects see it; the gun colours it by damage.
    static engine::GameObject& BuildBullet(engine::Transform* parent);
    // A dark hole facing the runner with a puff of chips played each time it is taken.
    static engine::GameObject& BuildBulletDecal(engine::Transform* parent);
    // A chip of a circle target on the "NonTarget" layer: a rigid body with a solid collider,
    // so it drops onto the track and lands on the slide ray.
    static engine::GameObject& BuildPiece(engine::Transform* parent);
    // A coin of the money burst: a UI element for a screen-space canvas.
    static engine::GameObject& BuildCoin(engine::Transform* parent);
};

}  // namespace content
