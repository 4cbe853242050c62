/*
 * Turns layer names into numbers and bit masks by searching one table, in which a name's position
 * is its layer number.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <string>

#include "engine/io/Log.h"

namespace engine {

namespace {

// Must keep the order of the constants in Layers: "Target" sits at index 3 because Layers::Target
// is 3.
constexpr std::array<std::string_view, 7> kNames = {"Default",  "Player",    "Bullet", "Target",
                                                    "ClearMap", "NonTarget", "UI"};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNames.size())) {
        return {};
    }
    return kNames[static_cast<std::size_t>(layer)];
}

int Layers::MaskOf(std::string_view name) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
        Log::Warning("Layer mask: no layer is named '" + std::string(name) + "'");
        // Adds no bits to the fold in Mask, so the other names still count.
        return 0;
    }
    return 1 << layer;
}

}  // namespace engine
