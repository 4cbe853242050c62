#pragma once

namespace content {

class SpriteCanvas;

// The accessory icons on the 100-unit grid, three tiers of each: gloves in the catalogue's
// leather colours (higher tiers get richer cuffs), tattoo motifs as stickers (star, skull,
// flame) and watch faces from steel to gold to diamond. A tier outside 0..2 draws nothing.
class AccessoryArt {
public:
    static constexpr int tiers = 3;

    static void DrawGlove(SpriteCanvas& canvas, int tier);
    static void DrawTattoo(SpriteCanvas& canvas, int tier);
    static void DrawClock(SpriteCanvas& canvas, int tier);
};

}  // namespace content
