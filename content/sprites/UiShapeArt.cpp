/*
 * Draws the flat interface shapes by layering fills from back to front, so the order of the Fill
 * calls decides what covers what. Right and bottom edges are worked out from the canvas's own
 * units, which lets a wide picture stretch while its insets stay fixed. Both switches share one
 * routine that swaps the places of the knob and its mark.
 */
#include "content/sprites/UiShapeArt.h"

#include "content/sprites/SpriteCanvas.h"
#include "content/sprites/SpritePaint.h"
#include "content/sprites/SpriteShape.h"
#include "content/sprites/SpriteStyle.h"

namespace content {

namespace {

using Shape = SpriteShape;
using P = SpritePaint;
using V = glm::vec2;
using Style = SpriteStyle;

const glm::vec4& white = Style::white;

// A margin of a little over a pixel keeps every edge anti-aliased and the border transparent.
constexpr float margin = 2.f;

Shape Pill(const SpriteCanvas& canvas, float inset) {
    const V size = canvas.Units();
    return Shape::Box(V(inset), size - inset, size.y);
}

void DrawToggle(SpriteCanvas& canvas, bool on) {
    const Shape track = Pill(canvas, 6.f);
    // The edge grows 3.9 units past a track inset by 6, so it ends about 2.1 from the border and
    // keeps to the margin above.
    canvas.Fill(track.Grown(Style::outlineWidth * 1.5f), Style::ink);
    const glm::vec4 colour = on ? P::Hex(0x4CD964) : P::Hex(0xA0A7B4);
    canvas.Fill(track, P::Vertical(6.f, P::Shade(colour, -0.2f), 94.f, P::Shade(colour, 0.1f)));
    const V size = canvas.Units();
    // The track runs from 6 to 94 in height, so its round ends have a radius of 44 and 50 units in
    // is the centre of an end.
    const float knobX = on ? size.x - 50.f : 50.f;
    const float markX = on ? 50.f : size.x - 50.f;
    if (on) {
        canvas.Fill(Shape::Line({markX - 14, 50}, {markX - 3, 61}, 8.f)
                        .Plus(Shape::Line({markX - 3, 61}, {markX + 16, 38}, 8.f)),
                    white);
    } else {
        canvas.Fill(Shape::Ring({markX, 50}, 12.f, 7.f), P::Shade(colour, 0.5f));
    }
    const Shape knob = Shape::Disc({knobX, 50}, 34.f);
    canvas.Fill(knob.Moved({0, 4}), P::WithAlpha(Style::ink, 0.35f), SpriteCanvas::Blend::Over,
                6.f);
    canvas.Fill(knob.Grown(Style::outlineWidth * 1.2f), Style::ink);
    canvas.Fill(knob, P::Vertical(16.f, white, 84.f, P::Hex(0xDDE2EA)));
    Style::Gloss(canvas, Shape::Ellipse({knobX - 8, 34}, {14.f, 8.f}), 0.6f);
}

}  // namespace

void UiShapeArt::DrawBarBack(SpriteCanvas& canvas) {
    canvas.Fill(Pill(canvas, margin), white);
}

void UiShapeArt::DrawBarFill(SpriteCanvas& canvas) {
    // The white has to come first: the shading box below is wider than the pill, and Atop keeps it
    // to what is already drawn.
    canvas.Fill(Pill(canvas, margin), white);
    // A touch of shade along the lower edge gives the tinted fill some roundness.
    canvas.Fill(Shape::Box({0, 62}, {canvas.Units().x, 100}),
                P::Vertical(62.f, P::WithAlpha(P::Hex(0xC4C4C4), 0.f), 100.f, P::Hex(0xC4C4C4)),
                SpriteCanvas::Blend::Atop);
}

void UiShapeArt::DrawPanel(SpriteCanvas& canvas) {
    canvas.Fill(Shape::Box(V(margin), canvas.Units() - margin, 14.f), white);
}

void UiShapeArt::DrawButton(SpriteCanvas& canvas) {
    const V size = canvas.Units();
    // A deeper lip under the face makes the button look pressable once tinted.
    canvas.Fill(Shape::Box({margin, 10.f}, size - margin, 26.f), P::Hex(0xB8B8B8));
    // On a canvas 100 high the face ends at 88 and the lip at 98, which leaves 10 units of lip
    // showing.
    canvas.Fill(Shape::Box(V(margin), {size.x - margin, size.y - 12.f}, 26.f), white);
}

void UiShapeArt::DrawCircle(SpriteCanvas& canvas) {
    canvas.Fill(Shape::Disc(canvas.Units() * 0.5f, 50.f - margin), white);
}

void UiShapeArt::DrawPointer(SpriteCanvas& canvas) {
    // Growing by 6 moves the flat top from 18 to 12 and the tip from 80 to 86, which is where the
    // gradient below starts and stops.
    const Shape arrow = Shape::Polygon({{18, 18}, {82, 18}, {50, 80}}).Grown(6.f);
    canvas.Fill(arrow.Grown(5.f), Style::ink);
    canvas.Fill(arrow, P::Vertical(12.f, white, 86.f, P::Hex(0xE2E6EE)));
}

void UiShapeArt::DrawToggleOn(SpriteCanvas& canvas) {
    DrawToggle(canvas, true);
}

void UiShapeArt::DrawToggleOff(SpriteCanvas& canvas) {
    DrawToggle(canvas, false);
}

}  // namespace content
