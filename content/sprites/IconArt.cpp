/*
 * Paints single pictures onto a canvas by stacking filled shapes, with positions given on a
 * 100-unit grid whose y grows downwards. There is no depth: whatever is filled later covers what
 * is already there, so nearly every picture starts with a grown ink silhouette, then lays coloured
 * parts over it, and finishes with details or shine. The cartridge, cylinder and coin helpers are
 * shared, so changing their proportions changes several pictures at once. The drawing functions
 * keep nothing between calls; the canvas passed in holds the whole result.
 */
#include "content/sprites/IconArt.h"

#include <cmath>
#include <glm/trigonometric.hpp>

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
using Blend = SpriteCanvas::Blend;

const glm::vec4 iconGold = P::Hex(0xFFC93C);
const glm::vec4 deepGold = P::Hex(0xD9931E);
const glm::vec4 brass = P::Hex(0xE8B04A);
const glm::vec4 copper = P::Hex(0xD9774A);
const glm::vec4 steel = P::Hex(0x8C96A8);
const glm::vec4 lightGrey = P::Hex(0xD5D9E2);
const glm::vec4 midGrey = P::Hex(0x9AA1B0);

// A cartridge's colours: case, bullet head and the base rim.
struct CartridgeColours {
    glm::vec4 casing;
    glm::vec4 head;
    glm::vec4 rim;
};

// Has to stay below brass and copper, because constants at namespace scope in one file are
// initialised from the top down and this one copies their values.
const CartridgeColours brassRound{brass, copper, P::Hex(0xB8832E)};
const CartridgeColours paleRound{Style::white, lightGrey, midGrey};

// The three parts stay separate so that each gets its own colour and ink line, while Outline()
// merges them so the outer border runs round the whole round and not round every part.
struct Cartridge {
    Shape casing;
    Shape head;
    Shape rim;
    Shape Outline() const { return casing.Plus(head).Plus(rim); }
};

// A cartridge lying along +x (turned by `degrees`, clockwise), `length` long and `width` wide.
Cartridge MakeCartridge(V centre, float length, float width, float degrees) {
    // All measures are taken before turning. For length 46 at centre x 40, back is 17 and the
    // shoulder is 45.52; the head's half-length is 0.38 * 46 = 17.48, so its tip lands at 63,
    // exactly back + length. The 0.12 and 0.38 must keep adding up to 0.5 for that to hold.
    const float back = centre.x - length * 0.5f;
    const float shoulder = centre.x + length * 0.12f;
    const float half = width * 0.5f;
    // The casing runs half a unit past the shoulder, so it overlaps the head and no gap can open
    // between the two at the joint.
    const Shape casing = Shape::Box({back + length * 0.06f, centre.y - half},
                                    {shoulder + 0.5f, centre.y + half}, width * 0.1f);
    // The ellipse is centred on the shoulder, and clipping it there keeps only the front half,
    // which leaves a rounded nose with a flat back against the casing.
    const Shape head =
        Shape::Ellipse({shoulder, centre.y}, {length * 0.38f, half * 0.92f})
            .Within(Shape::Box({shoulder, centre.y - half}, {back + length, centre.y + half}));
    const Shape rim =
        Shape::Box({back, centre.y - half - width * 0.04f},
                   {back + length * 0.08f, centre.y + half + width * 0.04f}, width * 0.06f);
    // The parts turn about the same centre by the same angle, so they stay joined. With y growing
    // downwards, -45 degrees points the nose up and to the right.
    return {casing.Rotated(centre, degrees), head.Rotated(centre, degrees),
            rim.Rotated(centre, degrees)};
}

// Paints from nose to base: the casing goes over the back edge of the head, and the rim over the
// back edge of the casing. `outline` sets only the outer border; the lines between the parts keep
// the standard width.
void DrawCartridge(SpriteCanvas& canvas, const Cartridge& round, const CartridgeColours& colours,
                   float outline = Style::outlineWidth) {
    canvas.Fill(round.Outline().Grown(outline), Style::ink);
    Style::Inked(canvas, round.head, colours.head, Style::lineWidth);
    Style::Inked(canvas, round.casing, colours.casing, Style::lineWidth);
    Style::Inked(canvas, round.rim, colours.rim, Style::lineWidth);
}

// A revolver cylinder seen from the front: six chambers, flutes between them, a centre pin.
// With `loaded` each chamber shows a cartridge's base; otherwise it is an empty hole.
void DrawCylinder(SpriteCanvas& canvas, V centre, float radius, const glm::vec4& metal,
                  bool loaded) {
    // Flutes sit at 30, 90, 150 degrees and so on, halfway between the chambers at multiples of
    // 60. Each flute bites in to 1.02 - 0.16 = 0.86 of the radius, while a chamber reaches out to
    // 0.56 + 0.24 = 0.80, so there is metal left between them.
    Shape body = Shape::Disc(centre, radius);
    for (int i = 0; i < 6; ++i) {
        body = body.Minus(
            Shape::Disc(Style::OnDial(centre, radius * 1.02f, 30.f + 60.f * i), radius * 0.16f));
    }
    Style::Inked(canvas, body, metal);
    Style::Gloss(
        canvas,
        Shape::Ellipse(centre - V(radius * 0.2f, radius * 0.55f), V(radius * 0.6f, radius * 0.25f)),
        0.3f);
    // Chambers are sized from the radius alone. At radius 40 their centres are 22.4 apart and each
    // hole is 19.2 across, leaving 3.2 units for the ink rims of two neighbours; a larger hole
    // factor soon makes them merge.
    for (int i = 0; i < 6; ++i) {
        const V at = Style::OnDial(centre, radius * 0.56f, 60.f * i);
        const float hole = radius * 0.24f;
        canvas.Fill(Shape::Disc(at, hole + Style::lineWidth), Style::ink);
        if (loaded) {
            Style::Lit(canvas, Shape::Disc(at, hole), brass, 0.25f);
            canvas.Fill(Shape::Ring(at, hole * 0.78f, 1.f), P::Shade(brass, -0.3f));
            Style::Lit(canvas, Shape::Disc(at, hole * 0.35f), P::Hex(0xC9CED8), 0.3f);
        } else {
            canvas.Fill(Shape::Disc(at, hole),
                        P::Vertical(at.y - hole, P::Hex(0x4A5060), at.y + hole, P::Hex(0x7C8394)));
        }
    }
    canvas.Fill(Shape::Disc(centre, radius * 0.13f + Style::lineWidth), Style::ink);
    Style::Lit(canvas, Shape::Disc(centre, radius * 0.13f), P::Shade(metal, 0.3f), 0.3f);
}

// A coin seen edge-on from a little above: a rim band under an elliptic face.
void DrawCoinSide(SpriteCanvas& canvas, V top, float radius, float thickness, bool emblem) {
    const V radii(radius, radius * 0.38f);
    const Shape face = Shape::Ellipse(top, radii);
    // The lower ellipse gives the curved bottom edge, and the box joins it to the level of the
    // face. The box's straight top edge is hidden once the face is painted over it, so the rim has
    // to come first.
    const Shape rim = Shape::Ellipse(top + V(0, thickness), radii)
                          .Plus(Shape::Box(top - V(radius, 0), top + V(radius, thickness)));
    Style::Inked(canvas, rim, deepGold, Style::lineWidth);
    // Five ridges, at -0.7, -0.35, 0, 0.35 and 0.7 of the radius; the limit of 0.71 leaves room
    // for rounding in the summed steps. The square root follows the front curve of the ellipse, so
    // at radius 22 and thickness 7 the middle ridge is centred 3.5 + 8.36 = 11.86 below the face's
    // centre.
    for (float x = -0.7f; x <= 0.71f; x += 0.35f) {
        const V at = top + V(x * radius, thickness * 0.5f + radii.y * std::sqrt(1.f - x * x));
        canvas.Fill(Shape::Line(at - V(0, thickness * 0.35f), at + V(0, thickness * 0.35f), 1.f),
                    P::Shade(deepGold, -0.25f));
    }
    Style::Inked(canvas, face, iconGold, Style::lineWidth);
    // Taking 1.8 off both radii, instead of scaling them, gives the engraved ring the same
    // thickness at its sides as at its top and bottom.
    canvas.Fill(Shape::Ellipse(top, radii * 0.74f).Minus(Shape::Ellipse(top, radii * 0.74f - 1.8f)),
                P::Shade(deepGold, -0.05f));
    if (emblem) {
        canvas.Fill(Shape::Star(top, radii.y * 0.9f, radii.y * 0.4f, 5).Grown(0.5f),
                    P::Shade(iconGold, 0.5f));
    }
}

Shape Bolt() {
    return Shape::Polygon({{60, 5}, {24, 56}, {46, 56}, {36, 95}, {78, 40}, {55, 40}, {68, 5}})
        .Grown(1.f);
}

}  // namespace

void IconArt::DrawPower(SpriteCanvas& canvas) {
    const V impact{60, 42};
    const Shape burst = Shape::Star(impact, 33.f, 20.f, 10, 8.f).Grown(2.f);
    canvas.Fill(burst.Grown(Style::outlineWidth), Style::ink);
    canvas.Fill(burst, P::Radial(impact, 36.f, P::Hex(0xFFE066), P::Hex(0xFF5A36)));
    canvas.Fill(Shape::Star(impact, 20.f, 12.f, 10, 26.f).Grown(1.5f),
                P::Radial(impact, 20.f, P::Hex(0xFFFBE0), P::Hex(0xFFD23F)));
    // The offsets step along (1, 1), at right angles to the (14, -14) direction of the strokes, so
    // the three lines lie side by side and parallel to the cartridge's path.
    for (float offset : {-9.f, 0.f, 9.f}) {
        const V from = V(8, 88) + V(offset, offset) * 0.7f;
        canvas.Fill(Shape::Line(from, from + V(14, -14), 3.f).Grown(Style::outlineWidth * 0.5f),
                    Style::ink);
        canvas.Fill(Shape::Line(from, from + V(14, -14), 3.f), Style::white);
    }
    // Drawn last so the nose covers the burst. Half of length 46 at 45 degrees puts the tip near
    // (56.3, 45.7), just short of the impact point at (60, 42).
    DrawCartridge(canvas, MakeCartridge({40, 62}, 46.f, 19.f, -45.f), brassRound);
}

void IconArt::DrawCapacity(SpriteCanvas& canvas) {
    DrawCylinder(canvas, {50, 50}, 40.f, steel, true);
}

void IconArt::DrawFireRate(SpriteCanvas& canvas) {
    for (float y : {26.f, 50.f, 74.f}) {
        const Shape streak = Shape::Line({6, y}, {26, y}, 4.f);
        canvas.Fill(streak.Grown(Style::outlineWidth * 0.6f), Style::ink);
        canvas.Fill(streak, P::Hex(0xFFF1B8));
    }
    const Shape bolt = Bolt();
    canvas.Fill(bolt.Grown(Style::outlineWidth + 0.4f), Style::ink);
    canvas.Fill(bolt, P::Linear({40, 10}, P::Hex(0xFFF27A), {50, 90}, P::Hex(0xFFB020)));
    // Atop tints what is already painted and leaves its alpha alone, so the highlight cannot widen
    // the bolt's silhouette.
    canvas.Fill(Shape::Polygon({{59, 12}, {33, 51}, {40, 51}, {63, 14}}),
                P::WithAlpha(Style::white, 0.6f), Blend::Atop);
    DrawCartridge(canvas, MakeCartridge({80, 74}, 28.f, 11.f, 0.f), brassRound);
}

void IconArt::DrawIncome(SpriteCanvas& canvas) {
    constexpr float radius = 22.f;
    constexpr float thickness = 7.f;
    // Builds from the bottom coin up, since each coin's rim has to cover the face of the one
    // beneath it. For 7 coins on base 88 the tops run from 81 up to 39, and only the last one,
    // whose face stays visible, gets the star.
    const auto stack = [&](float x, int coins, float base) {
        for (int i = 0; i < coins; ++i) {
            const V top{x, base - thickness * static_cast<float>(i + 1)};
            DrawCoinSide(canvas, top, radius, thickness, i == coins - 1);
        }
    };
    // Outline first around both stacks so the coins touching each other share one edge.
    const auto silhouette = [&](float x, int coins, float base) {
        // Must match the top of the last coin in `stack`: 88 - 7 * 7 = 39 for the first pile. If
        // the two formulas drift apart, the ink border no longer fits the coins.
        const V top{x, base - thickness * static_cast<float>(coins)};
        return Shape::Ellipse(top, {radius, radius * 0.38f})
            .Plus(Shape::Ellipse({x, base}, {radius, radius * 0.38f}))
            .Plus(Shape::Box({x - radius, top.y}, {x + radius, base}));
    };
    canvas.Fill(silhouette(36, 7, 88).Plus(silhouette(66, 4, 92)).Grown(Style::outlineWidth),
                Style::ink);
    stack(36, 7, 88);
    stack(66, 4, 92);
    Style::Sparkle(canvas, {80, 36}, 7.f);
    Style::Sparkle(canvas, {12, 22}, 4.5f);
}

void IconArt::DrawMoney(SpriteCanvas& canvas) {
    const V centre{50, 50};
    canvas.Fill(Shape::Disc(centre, 43.f + Style::outlineWidth), Style::ink);
    Style::Lit(canvas, Shape::Disc(centre, 43.f), deepGold, 0.2f);
    // The discs shrink from 43 to 35, which leaves a rim 8 units wide; the slightly larger dark
    // disc shows as a thin groove between rim and face.
    canvas.Fill(Shape::Disc(centre, 35.f + Style::lineWidth), P::Shade(deepGold, -0.35f));
    canvas.Fill(Shape::Disc(centre, 35.f),
                P::Radial(centre - V(10, 12), 50.f, P::Hex(0xFFE27A), P::Hex(0xF5A623)));
    canvas.Fill(Shape::Ring(centre, 29.f, 2.f), P::Shade(deepGold, -0.1f));
    const Shape star = Shape::Star(centre + V(0, 1), 19.f, 8.5f, 5).Grown(1.5f);
    // The dark copy sits 2 units lower and goes first, so only a sliver shows under the star and
    // makes it look raised.
    canvas.Fill(star.Moved({0, 2}), P::Shade(deepGold, -0.3f));
    canvas.Fill(star, P::Vertical(30.f, P::Hex(0xFFF4C2), 70.f, P::Hex(0xFFC93C)));
    Style::Gloss(canvas,
                 Shape::Ellipse(centre - V(12, 22), {16.f, 8.f}).Rotated(centre - V(12, 22), -30.f),
                 0.45f);
    Style::Sparkle(canvas, {82, 18}, 7.f);
}

void IconArt::DrawTicket(SpriteCanvas& canvas) {
    const V centre{50, 50};
    constexpr float turn = -14.f;
    // Every part is laid out upright and turned about the same centre, so straight coordinates can
    // be edited without working out the tilt.
    const auto turned = [&](const Shape& shape) { return shape.Rotated(centre, turn); };
    const Shape stub = turned(Shape::Box({8, 27}, {92, 73}, 6.f)
                                  .Minus(Shape::Disc({8, 50}, 8.f))
                                  .Minus(Shape::Disc({92, 50}, 8.f)));
    Style::Inked(canvas, stub, P::Hex(0xFF7A59));
    const Shape frame = Shape::Box({17, 34}, {83, 66}, 4.f);
    // Subtracting the frame shrunk by 1.6 from itself leaves just a border line of that width.
    canvas.Fill(turned(frame.Minus(frame.Grown(-1.6f))), P::Hex(0xFFD9C2));
    // Six perforations, from y 36 in steps of 5.6 to about 64. Erase lowers the alpha already on
    // the canvas, so these are real holes that show the background; they have to follow the
    // ticket's own fills or they would be painted shut.
    for (float y = 36.f; y <= 64.f; y += 5.6f) {
        canvas.Fill(turned(Shape::Disc({66, y}, 1.5f)), Style::white, Blend::Erase);
    }
    const Shape star = turned(Shape::Star({42, 51}, 11.f, 4.8f, 5).Grown(0.8f));
    canvas.Fill(star.Grown(1.3f), P::Shade(P::Hex(0xFF7A59), -0.45f));
    canvas.Fill(star, Style::white);
    canvas.Fill(turned(Shape::Box({71, 38}, {77, 62}, 2.f)), P::Hex(0xFFD9C2));
    Style::Gloss(canvas, turned(Shape::Box({10, 29}, {90, 38}, 4.f)), 0.3f);
}

void IconArt::DrawVideo(SpriteCanvas& canvas) {
    const Shape screen = Shape::Box({8, 18}, {92, 82}, 16.f);
    canvas.Fill(screen.Grown(Style::outlineWidth), Style::ink);
    canvas.Fill(screen, P::Linear({8, 18}, P::Hex(0xFF4D8D), {92, 82}, P::Hex(0xFF9A3D)));
    Style::Gloss(canvas, Shape::Box({12, 21}, {88, 44}, 12.f), 0.22f);
    // The corners average to x = (41 + 41 + 66) / 3, about 49.3, so the triangle looks centred on
    // the screen although its box does not sit in the middle.
    const Shape play = Shape::Polygon({{41, 35}, {41, 65}, {66, 50}}).Grown(4.f);
    canvas.Fill(play.Grown(Style::lineWidth + 0.6f), Style::ink);
    canvas.Fill(play, P::Vertical(30.f, Style::white, 70.f, P::Hex(0xE8ECF4)));
}

void IconArt::DrawCheckpoint(SpriteCanvas& canvas) {
    const Shape pole = Shape::Line({26, 14}, {26, 88}, 5.f);
    const Shape knob = Shape::Disc({26, 11}, 5.5f);
    const Shape base = Shape::Box({15, 86}, {37, 94}, 3.f);
    const Shape flag =
        Shape::Polygon(
            {{28, 16}, {44, 11}, {60, 17}, {80, 12}, {84, 50}, {64, 55}, {46, 49}, {29, 54}})
            .Grown(1.f);
    canvas.Fill(pole.Plus(knob).Plus(base).Plus(flag).Grown(Style::outlineWidth), Style::ink);
    Style::Inked(canvas, pole, P::Hex(0xB8C2CF), Style::lineWidth);
    Style::Inked(canvas, base, P::Hex(0x6E7888), Style::lineWidth);
    Style::Inked(canvas, knob, P::Hex(0xF2C14E), Style::lineWidth);
    Style::Inked(canvas, flag, Style::white, Style::lineWidth);
    constexpr float cell = 11.f;
    // The 5 by 4 cells span x 28 to 83 and y 10 to 54 before the wave, roughly the cloth. Clipping
    // to the flag is still needed: Atop alone would let squares mark the pole, which is opaque
    // too.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            if ((row + column) % 2 != 0) {
                continue;
            }
            // Each column rides the wave of the cloth a little.
            const float wave = std::sin(static_cast<float>(column) * 1.3f) * 2.5f;
            const V corner{28.f + cell * static_cast<float>(column),
                           10.f + cell * static_cast<float>(row) + wave};
            canvas.Fill(Shape::Box(corner, corner + cell).Within(flag), Style::ink, Blend::Atop);
        }
    }
    Style::Gloss(canvas, flag.Within(Shape::Box({0, 0}, {100, 24})), 0.25f);
}

void IconArt::DrawLock(SpriteCanvas& canvas) {
    // Clipping the ring at y 38 leaves the upper arch, and the legs continue it at x 31 and 69,
    // which is 50 minus and plus the radius of 19. They run down to 52, past the body's top at 46,
    // so their ends vanish when the body is painted afterwards.
    const Shape shackle = Shape::Ring({50, 38}, 19.f, 8.f)
                              .Within(Shape::Box({20, 0}, {80, 38}))
                              .Plus(Shape::Line({31, 38}, {31, 52}, 8.f))
                              .Plus(Shape::Line({69, 38}, {69, 52}, 8.f));
    const Shape body = Shape::Box({20, 46}, {80, 92}, 10.f);
    canvas.Fill(shackle.Plus(body).Grown(Style::outlineWidth), Style::ink);
    Style::Inked(canvas, shackle, P::Hex(0xC3CBD6), Style::lineWidth);
    Style::Gloss(canvas, Shape::Ring({50, 38}, 19.f, 2.5f).Within(Shape::Box({20, 0}, {50, 30})),
                 0.5f);
    Style::Inked(canvas, body, P::Hex(0xF2C14E), Style::lineWidth);
    Style::Gloss(canvas, Shape::Box({24, 49}, {76, 60}, 6.f), 0.3f);
    const Shape keyhole =
        Shape::Disc({50, 65}, 6.5f)
            .Plus(Shape::Polygon({{46, 67}, {54, 67}, {56.5f, 81}, {43.5f, 81}}).Grown(0.8f));
    canvas.Fill(keyhole, Style::ink);
}

void IconArt::DrawLoadingBullet(SpriteCanvas& canvas) {
    const Cartridge round = MakeCartridge({50, 50}, 84.f, 34.f, -45.f);
    DrawCartridge(canvas, round, paleRound, 3.f);
    // The stripe is turned about the same point and angle as the cartridge, so it stays parallel
    // to it, and is clipped to the casing and head to keep it off the rim and the border.
    Style::Gloss(canvas,
                 Shape::Box({20, 38}, {80, 43}, 2.5f)
                     .Rotated({50, 50}, -45.f)
                     .Within(round.casing.Plus(round.head)),
                 0.7f);
}

void IconArt::DrawLoadingCylinder(SpriteCanvas& canvas) {
    DrawCylinder(canvas, {50, 50}, 44.f, Style::white, false);
}

void IconArt::DrawLoadingTarget(SpriteCanvas& canvas) {
    const V centre{50, 50};
    canvas.Fill(Shape::Disc(centre, 45.f + 3.f), Style::ink);
    const float radii[] = {45.f, 36.f, 27.f, 18.f, 9.f};
    // Largest disc first, or the smaller ones would be covered. Even steps are white, so the bands
    // run white, grey, white, grey, white; the outermost needs no ring because the ink disc of
    // radius 48 already borders it.
    for (int i = 0; i < 5; ++i) {
        const glm::vec4 colour = i % 2 == 0 ? Style::white : midGrey;
        Style::Lit(canvas, Shape::Disc(centre, radii[i]), colour, 0.06f);
        if (i > 0) {
            canvas.Fill(Shape::Ring(centre, radii[i], 1.2f), Style::ink);
        }
    }
    canvas.Fill(Shape::Disc(centre, 4.5f), Style::ink);
    for (V hole : {V{34, 30}, V{66, 60}, V{58, 28}}) {
        canvas.Fill(Shape::Disc(hole, 4.5f), P::Shade(midGrey, 0.3f));
        canvas.Fill(Shape::Disc(hole, 3.f), Style::ink);
    }
}

}  // namespace content
