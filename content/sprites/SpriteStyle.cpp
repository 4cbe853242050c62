/*
 * Layers canvas fills into the looks that pictures share: lit bodies, ink outlines, gloss,
 * sparkles and halos. Later fills cover earlier ones, so the order of calls within each method
 * matters.
 */
#include "content/sprites/SpriteStyle.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "content/sprites/SpriteCanvas.h"
#include "content/sprites/SpritePaint.h"
#include "content/sprites/SpriteShape.h"

namespace content {

void SpriteStyle::Lit(SpriteCanvas& canvas, const SpriteShape& shape, const glm::vec4& colour,
                      float contrast) {
    // The gradient spans the shape's box, so light comes from above even on a turned shape.
    canvas.Fill(shape, SpritePaint::Vertical(shape.Min().y, SpritePaint::Shade(colour, contrast),
                                             shape.Max().y, SpritePaint::Shade(colour, -contrast)));
}

void SpriteStyle::Inked(SpriteCanvas& canvas, const SpriteShape& shape, const glm::vec4& colour,
                        float line) {
    // The grown ink goes first and the body covers its middle, leaving a rim `line` units wide.
    canvas.Fill(shape.Grown(line), ink);
    Lit(canvas, shape, colour);
}

void SpriteStyle::Gloss(SpriteCanvas& canvas, const SpriteShape& band, float strength) {
    // Atop keeps the band from spilling past what is already painted.
    canvas.Fill(band, SpritePaint::WithAlpha(white, strength), SpriteCanvas::Blend::Atop);
}

glm::vec2 SpriteStyle::OnDial(glm::vec2 centre, float radius, float degrees) {
    const float angle = glm::radians(degrees);
    // Zero degrees is up and angles run clockwise: centre (50, 50), radius 40 and 90 degrees give
    // (90, 50).
    return centre + radius * glm::vec2(std::sin(angle), -std::cos(angle));
}

void SpriteStyle::Sparkle(SpriteCanvas& canvas, glm::vec2 centre, float size) {
    const SpriteShape twinkle = SpriteShape::Star(centre, size, size * 0.22f, 4);
    // The blurred glow lies beneath the crisp star.
    canvas.Fill(twinkle.Grown(size * 0.12f), SpritePaint::WithAlpha(white, 0.35f),
                SpriteCanvas::Blend::Over, size * 0.3f);
    canvas.Fill(twinkle, white);
}

void SpriteStyle::Halo(SpriteCanvas& canvas, glm::vec2 centre, float radius,
                       const glm::vec4& colour) {
    // Both gradients reach zero alpha at their radius, so the halo fades out without a hard edge
    // at its tips.
    const glm::vec4 clear = SpritePaint::WithAlpha(colour, 0.f);
    canvas.Fill(SpriteShape::Star(centre, radius, radius * 0.45f, 12),
                SpritePaint::Radial(centre, radius, SpritePaint::WithAlpha(colour, 0.35f), clear));
    canvas.Fill(SpriteShape::Disc(centre, radius * 0.8f),
                SpritePaint::Radial(centre, radius * 0.8f, colour, clear));
}

}  // namespace content
