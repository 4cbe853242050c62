/*
 * Paints glove, tattoo and watch icons in layers from back to front, so the order of the fills
 * decides what stays visible. The glove and the watch join their parts into one silhouette, fill
 * it in ink slightly enlarged, and then paint each part over it with a thinner line; the tattoos
 * get their border from Sticker. The tier picks the colours and switches on extras such as stars,
 * gems and sparkles.
 */
#include "content/sprites/AccessoryArt.h"

#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <numbers>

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

const glm::vec4 gloveGold = P::Hex(0xF2C14E);

// Guards the colour tables in DrawGlove and DrawClock: a negative tier cast to size_t would become
// a huge index. DrawTattoo relies on its switch instead.
bool IsTier(int tier) {
    return tier >= 0 && tier < AccessoryArt::tiers;
}

// Four fingers and the thumb.
std::array<Shape, 5> Digits() {
    // The thumb comes last. Each line starts within the palm's box, such as (45, 36) on its top
    // edge, so the palm painted later hides the roots.
    return {Shape::Line({34, 40}, {33, 18}, 10.f), Shape::Line({45, 36}, {45, 12}, 10.5f),
            Shape::Line({56, 36}, {57, 14}, 10.5f), Shape::Line({66, 42}, {68, 24}, 9.f),
            Shape::Line({30, 60}, {15, 42}, 10.f)};
}

Shape Palm() {
    return Shape::Box({27, 36}, {72, 74}, 12.f);
}

// A die-cut sticker: a thick white border with an ink edge round the motif.
void Sticker(SpriteCanvas& canvas, const Shape& motif, const glm::vec4& colour) {
    // Largest shape first, since each fill covers the middle of the one before: 8 against 5.5
    // leaves an ink edge 2.5 units wide.
    canvas.Fill(motif.Grown(8.f), Style::ink);
    canvas.Fill(motif.Grown(5.5f), Style::white);
    Style::Inked(canvas, motif, colour, 1.6f);
}

void StarTattoo(SpriteCanvas& canvas, const glm::vec4& colour) {
    const Shape star = Shape::Star({50, 53}, 36.f, 15.f, 5).Grown(2.f);
    Sticker(canvas, star, colour);
    canvas.Fill(Shape::Star({50, 53}, 19.f, 8.f, 5).Grown(1.f), P::Shade(colour, 0.35f));
    Style::Gloss(canvas, Shape::Disc({40, 36}, 9.f), 0.3f);
}

void SkullTattoo(SpriteCanvas& canvas, const glm::vec4& colour) {
    // The cheek hollows are cut after the jaw is joined on, and since Sticker receives the
    // finished shape, its border follows them too.
    const Shape skull = Shape::Disc({50, 44}, 28.f)
                            .Plus(Shape::Box({35, 55}, {65, 82}, 6.f))
                            .Minus(Shape::Disc({28, 70}, 7.f))
                            .Minus(Shape::Disc({72, 70}, 7.f));
    Sticker(canvas, skull, P::Shade(colour, 0.15f));
    canvas.Fill(Shape::Ellipse({39, 49}, {8.f, 9.f}), Style::ink);
    canvas.Fill(Shape::Ellipse({61, 49}, {8.f, 9.f}), Style::ink);
    canvas.Fill(Shape::Polygon({{50, 58}, {45.5f, 66}, {54.5f, 66}}).Grown(1.f), Style::ink);
    for (float x : {43.f, 50.f, 57.f}) {
        canvas.Fill(Shape::Line({x, 72}, {x, 80}, 2.2f), Style::ink);
    }
    // Each glint sits 2 left and 3 up from its socket's centre, (37, 46) against (39, 49), so both
    // eyes catch the same light.
    canvas.Fill(Shape::Disc({37, 46}, 2.2f), Style::white);
    canvas.Fill(Shape::Disc({59, 46}, 2.2f), Style::white);
    Style::Gloss(canvas, Shape::Ellipse({40, 27}, {12.f, 6.f}), 0.3f);
}

void FlameTattoo(SpriteCanvas& canvas, const glm::vec4& colour) {
    // The polygon's flat base at y 64 runs from x 29 to 71 and lies inside the disc, about 28 to
    // 72 wide there, so tongues and belly join without a notch.
    const Shape flame = Shape::Disc({50, 66}, 22.f)
                            .Plus(Shape::Polygon({{29, 64},
                                                  {28, 42},
                                                  {37, 50},
                                                  {40, 20},
                                                  {51, 38},
                                                  {60, 8},
                                                  {65, 34},
                                                  {73, 26},
                                                  {71, 64}}))
                            .Grown(1.5f);
    Sticker(canvas, flame, colour);
    // Each inner flame is smaller and sits lower, with disc radii of 22, 13 and 7.5, so a rim of
    // the previous colour stays visible.
    const Shape inner =
        Shape::Disc({50, 72}, 13.f)
            .Plus(Shape::Polygon({{37.5f, 70}, {41, 52}, {48, 60}, {55, 36}, {61, 58}, {63, 70}}))
            .Grown(1.f);
    Style::Lit(canvas, inner, P::Hex(0xFF8C2A), 0.12f);
    canvas.Fill(Shape::Disc({50, 76}, 7.5f).Plus(Shape::Polygon({{43, 75}, {52, 56}, {57, 75}})),
                P::Hex(0xFFD54A));
    Style::Gloss(canvas, Shape::Ellipse({38, 52}, {4.f, 10.f}).Rotated({38, 52}, 20.f), 0.3f);
}

void Ticks(SpriteCanvas& canvas, V centre, int tier, const glm::vec4& colour) {
    // Must be a multiple of 4 and not 0, because count / 4 is the modulus below. With 12 marks
    // every third is major, at 0, 90, 180 and 270 degrees; with 4 the modulus is 1 and each one is
    // major.
    const int count = tier == 0 ? 4 : 12;
    for (int i = 0; i < count; ++i) {
        const float degrees = 360.f * static_cast<float>(i) / static_cast<float>(count);
        const bool major = i % (count / 4) == 0;
        const float inner = major ? 16.f : 18.5f;
        canvas.Fill(Shape::Line(Style::OnDial(centre, inner, degrees),
                                Style::OnDial(centre, 21.f, degrees), major ? 2.8f : 1.6f),
                    colour);
    }
}

// Has to run after Ticks: each diamond spans 15.5 to 22.5 units from the centre and so lies over a
// major tick, which runs from 16 to 21. With its 0.8 rim it still ends inside the face's radius of
// 24.
void Gems(SpriteCanvas& canvas, V centre) {
    for (float degrees : {0.f, 90.f, 180.f, 270.f}) {
        const V at = Style::OnDial(centre, 19.f, degrees);
        const Shape gem =
            Shape::Polygon({at + V(0, -3.5f), at + V(3.5f, 0), at + V(0, 3.5f), at + V(-3.5f, 0)});
        canvas.Fill(gem.Grown(0.8f), Style::ink);
        Style::Lit(canvas, gem, P::Hex(0xBFF3FF), 0.3f);
    }
}

}  // namespace

void AccessoryArt::DrawGlove(SpriteCanvas& canvas, int tier) {
    if (!IsTier(tier)) {
        return;
    }
    static const std::array<glm::vec4, tiers> leather{P::Hex(0xC8A165), P::Hex(0x3E6FB0),
                                                      P::Hex(0xB0343C)};
    const glm::vec4 colour = leather[static_cast<std::size_t>(tier)];
    // Not static like the leather table, since the first entry is derived from this call's colour
    // and would otherwise be frozen at the first tier drawn.
    const std::array<glm::vec4, tiers> cuffs{P::Shade(colour, -0.3f), P::Hex(0xEDEFF5), gloveGold};
    const Shape cuff = Shape::Box({29, 68}, {71, 92}, 5.f);
    const std::array<Shape, 5> digits = Digits();
    Shape glove = Palm().Plus(cuff);
    for (const Shape& digit : digits) {
        glove = glove.Plus(digit);
    }
    canvas.Fill(glove.Grown(Style::outlineWidth), Style::ink);
    // Fingers first so the palm's edge draws the knuckle line over them.
    for (const Shape& digit : digits) {
        Style::Inked(canvas, digit, colour, Style::lineWidth);
    }
    Style::Inked(canvas, Palm(), colour, Style::lineWidth);
    for (const Shape& digit : digits) {
        // The highlight is the digit shrunk by 3 and pushed up and left, then clipped to stay 1.5
        // units clear of the digit's edge and its line.
        Style::Gloss(canvas, digit.Grown(-3.f).Moved({-1.5f, -1.5f}).Within(digit.Grown(-1.5f)),
                     0.25f);
    }
    Style::Inked(canvas, cuff, cuffs[static_cast<std::size_t>(tier)], Style::lineWidth);
    // Stitching across the cuff, and for the higher tiers a badge on the back of the hand.
    for (float x = 34.f; x <= 66.f; x += 6.f) {
        canvas.Fill(Shape::Line({x, 72}, {x + 2.5f, 72}, 1.4f), P::Shade(Style::ink, 0.25f));
    }
    if (tier == 1) {
        canvas.Fill(Shape::Box({33, 78}, {67, 83}, 2.f), colour);
        canvas.Fill(Shape::Line({38, 50}, {62, 50}, 3.f), P::WithAlpha(Style::white, 0.85f));
    } else if (tier == 2) {
        const Shape star = Shape::Star({50, 54}, 11.f, 4.5f, 5).Grown(0.6f);
        canvas.Fill(star.Grown(1.2f), Style::ink);
        Style::Lit(canvas, star, gloveGold, 0.25f);
        Style::Sparkle(canvas, {80, 18}, 6.f);
    }
}

void AccessoryArt::DrawTattoo(SpriteCanvas& canvas, int tier) {
    // The catalogue's ink colours, lifted a little so they read at icon size; the flame
    // burns brighter than its deep red ink.
    switch (tier) {
        case 0:
            StarTattoo(canvas, P::Shade(P::Hex(0x2F5D50), 0.15f));
            break;
        case 1:
            SkullTattoo(canvas, P::Shade(P::Hex(0x5B3A8C), 0.2f));
            break;
        case 2:
            FlameTattoo(canvas, P::Hex(0xE8452C));
            break;
        default:
            break;
    }
}

void AccessoryArt::DrawClock(SpriteCanvas& canvas, int tier) {
    if (!IsTier(tier)) {
        return;
    }
    const std::size_t t = static_cast<std::size_t>(tier);
    static const std::array<glm::vec4, tiers> metals{P::Hex(0x9E9E9E), P::Hex(0xD4AF37),
                                                     P::Hex(0x7FDBFF)};
    static const std::array<glm::vec4, tiers> straps{P::Hex(0x3A3F4F), P::Hex(0x7A4A2A),
                                                     P::Hex(0x1F3A68)};
    static const std::array<glm::vec4, tiers> faces{P::Hex(0xF4F6FA), P::Hex(0xFFF4D6),
                                                    P::Hex(0x1B2440)};
    // Left of the middle to make room for the crown: case and crown together span x 17 to 84,
    // which is nearly centred on 50.
    const V centre{48, 50};
    const Shape topStrap = Shape::Box({33, 4}, {63, 30}, 4.f);
    const Shape bottomStrap = Shape::Box({33, 70}, {63, 96}, 4.f);
    const Shape crown = Shape::Box({76, 45}, {84, 55}, 2.f);
    const Shape watchCase = Shape::Disc(centre, 31.f);
    canvas.Fill(topStrap.Plus(bottomStrap).Plus(crown).Plus(watchCase).Grown(Style::outlineWidth),
                Style::ink);
    Style::Inked(canvas, topStrap, straps[t], Style::lineWidth);
    Style::Inked(canvas, bottomStrap, straps[t], Style::lineWidth);
    for (float y : {80.f, 88.f}) {
        canvas.Fill(Shape::Disc({48, y}, 1.8f), Style::ink);
    }
    Style::Inked(canvas, crown, metals[t], Style::lineWidth);
    Style::Inked(canvas, watchCase, metals[t], Style::lineWidth);
    Style::Gloss(canvas, Shape::Ring(centre, 28.f, 3.f).Within(Shape::Box({0, 0}, {100, 40})),
                 0.45f);
    const Shape face = Shape::Disc(centre, 24.f);
    canvas.Fill(face.Grown(Style::lineWidth + 0.4f), Style::ink);
    // The gradient's centre lies 10 units up and left, from offsets of 6 and 8, so 34 is exactly
    // the distance to the far rim of the face, 24 + 10.
    canvas.Fill(face, SpritePaint::Radial(centre - V(6, 8), 34.f, P::Shade(faces[t], 0.15f),
                                          P::Shade(faces[t], -0.12f)));
    // The top tier's face is dark navy, where ink marks and hands would be lost.
    const glm::vec4 marks = tier == 2 ? P::Hex(0x7FDBFF) : Style::ink;
    Ticks(canvas, centre, tier, marks);
    if (tier == 2) {
        Gems(canvas, centre);
    }
    const glm::vec4 hands = tier == 2 ? Style::white : Style::ink;
    canvas.Fill(Shape::Line(centre, Style::OnDial(centre, 12.f, 300.f), 3.6f), hands);
    canvas.Fill(Shape::Line(centre, Style::OnDial(centre, 18.f, 60.f), 2.6f), hands);
    // The two ends are 180 degrees apart, so the line passes through the centre with a 5-unit
    // tail. The bottom tier has no such hand.
    if (tier > 0) {
        canvas.Fill(Shape::Line(Style::OnDial(centre, 5.f, 340.f),
                                Style::OnDial(centre, 19.f, 160.f), 1.2f),
                    P::Hex(0xE63946));
    }
    // Painted after the hands to cover the point where they meet.
    canvas.Fill(Shape::Disc(centre, 2.8f), tier == 1 ? gloveGold : P::Hex(0xE63946));
    Style::Gloss(canvas, Shape::Ellipse(centre - V(7, 12), {13.f, 6.f}), 0.22f);
    if (tier == 2) {
        Style::Sparkle(canvas, {80, 20}, 7.f);
        Style::Sparkle(canvas, {18, 76}, 4.5f);
    }
}

}  // namespace content
