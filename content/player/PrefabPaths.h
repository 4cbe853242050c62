#pragma once

namespace content {

// Where the templates that the player and the effects copy are registered (engine::Resources).
struct PrefabPaths {
    static constexpr const char* bullet = "Prefabs/Bullet";
    static constexpr const char* cartridge = "Prefabs/BulletInGun";
    static constexpr const char* bulletDecal = "Prefabs/BulletDecal";
    static constexpr const char* piece = "Prefabs/Piece";
};

}  // namespace content
