#pragma once

#include <memory>

namespace engine {
class Material;
class Sprite;
}  // namespace engine

// A gun skin. Skins are stored as won under the id of the gun they belong to.
struct SkinData {
    int id = 0;
    int gunId = 0;
    std::shared_ptr<engine::Sprite> image;
    std::shared_ptr<engine::Material> material;
};
