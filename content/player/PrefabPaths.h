#pragma once

namespace content {

// Where the templates that the player, the effects and the slide ray copy are registered
// (engine::Resources).
struct PrefabPaths {
    static constexpr const char* bullet = "Prefabs/Bullet";
    static constexpr const char* cartridge = "Prefabs/BulletInGun";
    static constexpr const char* bulletDecal = "Prefabs/BulletDecal";
    static constexpr const char* piece = "Prefabs/Piece";
    static constexpr const char* slideRay = "Prefabs/SlideRay";
    static constexpr const char* crusher = "Prefabs/Crusher";
};

}  // namespace content
