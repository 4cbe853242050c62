#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "game/core/AccessoryData.h"
#include "game/core/GunData.h"
#include "game/core/SkinData.h"

namespace content {

// The item catalogue as read from assets/catalog.json: the game's own records, with the art
// they refer to still as names. Names become sprites and materials only when the catalogue is
// handed to a game manager, so art registered after loading is still found.
struct Catalog {
    // A look by name with the flat colour to use when no material of that name is registered.
    struct Look {
        std::string name;
        glm::vec4 colour{1.f};
    };
    struct Gun {
        GunData record;
        std::string image;
    };
    struct Accessory {
        AccessoryData record;
        std::string image;
        Look material;
    };
    struct Skin {
        SkinData record;
        std::string image;
        Look material;
    };

    std::vector<Gun> guns;
    std::vector<Accessory> gloves;
    std::vector<Accessory> tattoos;
    std::vector<Accessory> clocks;
    std::vector<Skin> skins;
    // By damage: entry i colours damage from i + 1 up to i + 2, wrapping after the last.
    std::vector<glm::vec4> bulletColours;
};

}  // namespace content
