#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/sprites/SpritePaint.h"

namespace content {

class SpriteCanvas;
class SpriteShape;

// The look every icon shares: a dark ink outline, flat colours lit from above, a gloss band
// and sparkles. Sizes are in the 100-unit icon grid.
class SpriteStyle {
public:
    static constexpr glm::vec4 ink = SpritePaint::Hex(0x232838);
    static constexpr glm::vec4 white{1.f};
    static constexpr float outlineWidth = 2.6f;
    static constexpr float lineWidth = 1.1f;

    // The colour lighter at the top of the shape and darker at its foot; `contrast` sets how far.
    static void Lit(SpriteCanvas& canvas, const SpriteShape& shape, const glm::vec4& colour,
                    float contrast = 0.18f);
    // An ink edge `line` wide around the shape, then the lit colour.
    static void Inked(SpriteCanvas& canvas, const SpriteShape& shape, const glm::vec4& colour,
                      float line = outlineWidth);
    // A soft white band painted only onto what is already drawn.
    static void Gloss(SpriteCanvas& canvas, const SpriteShape& band, float strength = 0.35f);
    // The point `degrees` clockwise from twelve o'clock on a circle.
    static glm::vec2 OnDial(glm::vec2 centre, float radius, float degrees);
    // A four-pointed twinkle.
    static void Sparkle(SpriteCanvas& canvas, glm::vec2 centre, float size);
    // A soft round glow with faint rays, fading out at `radius`: a backdrop for rare things.
    static void Halo(SpriteCanvas& canvas, glm::vec2 centre, float radius, const glm::vec4& colour);
};

}  // namespace content
