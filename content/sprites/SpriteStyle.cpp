#include "content/sprites/SpriteStyle.h"

#include "content/sprites/SpriteCanvas.h"
#include "content/sprites/SpritePaint.h"
#include "content/sprites/SpriteShape.h"

namespace content {

const glm::vec4 SpriteStyle::ink = SpritePaint::Hex(0x232838);

void SpriteStyle::Lit(SpriteCanvas& canvas, const SpriteShape& shape, const glm::vec4& colour,
                      float contrast) {
    canvas.Fill(shape, SpritePaint::Vertical(shape.Min().y, SpritePaint::Shade(colour, contrast),
                                             shape.Max().y, SpritePaint::Shade(colour, -contrast)));
}

void SpriteStyle::Inked(SpriteCanvas& canvas, const SpriteShape& shape, const glm::vec4& colour,
                        float line) {
    canvas.Fill(shape.Grown(line), ink);
    Lit(canvas, shape, colour);
}

void SpriteStyle::Gloss(SpriteCanvas& canvas, const SpriteShape& band, float strength) {
    canvas.Fill(band, glm::vec4(1.f, 1.f, 1.f, strength), SpriteCanvas::Blend::Atop);
}

void SpriteStyle::Sparkle(SpriteCanvas& canvas, glm::vec2 centre, float size) {
    const SpriteShape twinkle = SpriteShape::Star(centre, size, size * 0.22f, 4);
    canvas.Fill(twinkle.Grown(size * 0.12f), glm::vec4(1.f, 1.f, 1.f, 0.35f),
                SpriteCanvas::Blend::Over, size * 0.3f);
    canvas.Fill(twinkle, glm::vec4(1.f));
}

void SpriteStyle::Halo(SpriteCanvas& canvas, glm::vec2 centre, float radius,
                       const glm::vec4& colour) {
    const glm::vec4 clear = SpritePaint::WithAlpha(colour, 0.f);
    canvas.Fill(SpriteShape::Star(centre, radius, radius * 0.45f, 12),
                SpritePaint::Radial(centre, radius, SpritePaint::WithAlpha(colour, 0.35f), clear));
    canvas.Fill(SpriteShape::Disc(centre, radius * 0.8f),
                SpritePaint::Radial(centre, radius * 0.8f, colour, clear));
}

}  // namespace content
