#pragma once

#include <memory>

namespace engine {
class Material;
class Sprite;
}  // namespace engine

// What gloves, tattoos and clocks have in common: their look and the bonuses they add while
// worn.
struct AccessoryData {
    int id = 0;
    std::shared_ptr<engine::Sprite> image;
    std::shared_ptr<engine::Material> material;
    float dame = 0.f;
    float fireRate = 0.f;
    float bulletDistance = 0.f;
};
