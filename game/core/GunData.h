#pragma once

#include <memory>

namespace engine {
class Sprite;
}

// One gun of the catalogue; a gun id indexes GameManager::listGunData.
struct GunData {
    int id = 0;
    std::shared_ptr<engine::Sprite> image;
    // Base damage, and the base that the stored power bonus is added to.
    float dame = 0.f;
    int capacity = 0;
    float fireRate = 0.f;
    float bulletDistance = 0.f;
    float bulletSpeed = 0.f;
};
