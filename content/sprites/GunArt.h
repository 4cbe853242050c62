#pragma once

#include <glm/vec4.hpp>

namespace content {

class SpriteCanvas;

// Side views of the six guns, muzzle to the right, on the 100-unit icon grid: pistol,
// revolver, SMG, shotgun, rifle and minigun. A skin repaints the same gun in its own colour
// with a halo and sparkles so it reads as special next to the stock one.
class GunArt {
public:
    static constexpr int count = 6;

    // An index outside 0..count-1 draws nothing.
    static void DrawGun(SpriteCanvas& canvas, int index);
    static void DrawSkin(SpriteCanvas& canvas, int index);
    // The colour skin `index` is painted in (the catalogue's material colours).
    static glm::vec4 SkinColour(int index);
};

}  // namespace content
