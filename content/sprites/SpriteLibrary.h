#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace content {

// Every picture the game shows, drawn in code at start-up: guns and their skins, accessories,
// upgrade icons, currency, switches, loading pictures, and the white shapes (bars, panels,
// buttons, discs) that images tint.
class SpriteLibrary {
public:
    // Registers each sprite as "Textures/<name>". The pictures are drawn on the first call
    // only; later calls register the same sprites again, so calling twice changes nothing and
    // a cleared registry gets them back without redrawing.
    static void RegisterAll();
    // Every sprite name, in a fixed order.
    static const std::vector<std::string>& Names();
    // A freshly drawn sprite; an unknown name is logged and gives nullptr.
    static std::shared_ptr<engine::Sprite> Draw(std::string_view name);
};

}  // namespace content
