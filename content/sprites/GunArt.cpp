/*
 * Builds gun icons from lists of tagged shapes. One function per gun returns its parts from back
 * to front, each with a role; Draw puts one ink outline behind them all and then paints the parts
 * in list order, turning roles into colours through a Palette. DrawGun uses a fixed palette, while
 * DrawSkin derives one from a single skin colour and adds a halo and sparkles. The same index
 * selects parts, palette and skin colour, so those three must keep the same order.
 */
#include "content/sprites/GunArt.h"

#include <array>
#include <vector>

#include "content/sprites/SpriteCanvas.h"
#include "content/sprites/SpritePaint.h"
#include "content/sprites/SpriteShape.h"
#include "content/sprites/SpriteStyle.h"

namespace content {

namespace {

using Shape = SpriteShape;
using V = glm::vec2;

// A new role also needs a place in Outlined and Colour: left out of both, it would be filled
// without a line, in white.
enum class Role {
    Body,    // outlined, in the body colour
    Dark,    // outlined, in the dark metal colour
    Grip,    // outlined, in the grip colour
    Accent,  // outlined, in the accent colour
    Slot,    // plain dark detail: vents, grooves
    Stripe,  // plain accent detail
    Shine,   // gloss painted onto what is there
};

struct Part {
    Shape shape;
    Role role;
};

struct Palette {
    glm::vec4 body;
    glm::vec4 dark;
    glm::vec4 grip;
    glm::vec4 accent;
};

bool Outlined(Role role) {
    return role == Role::Body || role == Role::Dark || role == Role::Grip || role == Role::Accent;
}

// The lower half of a ring: a trigger guard hanging under the frame.
Shape Guard(V centre, float radius, float width) {
    // The scalars add to both coordinates of the far corner, while the near one keeps the centre's
    // height. For centre (53, 51), radius 7 and width 3 the box runs from (43, 51) to (63, 61) and
    // cuts off the upper half.
    return Shape::Ring(centre, radius, width)
        .Within(Shape::Box(centre - V(radius + width, 0.f), centre + radius + width));
}

// Growing pushes the edge outwards as it rounds the corners, so points have to be given radius
// units inside the wanted outline: the pistol's grip, drawn to y 78, reaches 80.
Shape Rounded(std::vector<V> points, float radius) {
    return Shape::Polygon(std::move(points)).Grown(radius);
}

// The grip comes first so the dark bar over y 43 to 52 hides its top at 47. The body bar reaches
// down to 44 and overlaps that bar by one unit, so no gap opens between them.
std::vector<Part> Pistol() {
    return {
        {Rounded({{27, 47}, {45, 47}, {41, 78}, {23, 78}}, 2.f), Role::Grip},
        {Rounded({{30, 53}, {41, 53}, {38.5f, 73}, {27.5f, 73}}, 1.f), Role::Accent},
        {Guard({53, 51}, 7.f, 3.f), Role::Dark},
        {Shape::Line({52, 50}, {50, 56}, 2.5f), Role::Dark},
        {Shape::Box({24, 43}, {80, 52}, 2.f), Role::Dark},
        {Shape::Box({20, 30}, {84, 44}, 3.f), Role::Body},
        {Shape::Box({84, 33}, {89, 41}, 1.f), Role::Dark},
        {Shape::Box({77, 26}, {81, 30}, 1.f), Role::Dark},
        {Shape::Box({23, 26}, {28, 30}, 1.f), Role::Dark},
        {Shape::Box({50, 32.5f}, {63, 36.5f}, 1.f), Role::Slot},
        {Shape::Line({26, 34}, {26, 40}, 1.4f)
             .Plus(Shape::Line({29.5f, 34}, {29.5f, 40}, 1.4f))
             .Plus(Shape::Line({33, 34}, {33, 40}, 1.4f)),
         Role::Slot},
        {Shape::Box({38, 39}, {80, 41}, 1.f), Role::Stripe},
        {Shape::Box({21, 31}, {83, 34}, 1.5f), Role::Shine},
    };
}

// The dark drum at x 33 to 55 is painted over the body frame, and its slots, stripe and gloss
// follow it, since they would vanish beneath it if listed earlier.
std::vector<Part> Revolver() {
    return {
        {Rounded({{28, 46}, {44, 48}, {38, 78}, {20, 76}, {22, 60}}, 2.f), Role::Grip},
        {Shape::Disc({31, 64}, 3.f), Role::Accent},
        {Guard({47, 53}, 7.f, 3.f), Role::Body},
        {Shape::Line({47, 51}, {45, 58}, 2.5f), Role::Accent},
        {Rounded({{26, 32}, {56, 32}, {56, 50}, {42, 55}, {30, 50}}, 1.5f), Role::Body},
        {Shape::Box({54, 32}, {90, 40}, 1.5f), Role::Body},
        {Shape::Box({84, 26}, {88, 31}, 1.f), Role::Dark},
        {Shape::Box({56, 40}, {80, 45.5f}, 2.f), Role::Dark},
        {Shape::Box({33, 32}, {55, 50}, 4.f), Role::Dark},
        {Rounded({{22, 24}, {28, 22}, {33, 32}, {27, 34}}, 1.f), Role::Dark},
        {Shape::Line({37, 37}, {51, 37}, 2.f).Plus(Shape::Line({37, 45}, {51, 45}, 2.f)),
         Role::Slot},
        {Shape::Box({33, 40.5f}, {55, 41.5f}), Role::Stripe},
        {Shape::Box({55, 33}, {89, 35}, 1.f), Role::Shine},
        {Shape::Box({34, 33}, {54, 35.5f}, 1.5f), Role::Shine},
    };
}

// The stock is three lines chained end to end, (26, 38) to (8, 37) to (8, 52) to (26, 49), which
// leaves it open in the middle. Both free ends tuck under the body, which starts at x 22.
std::vector<Part> Smg() {
    return {
        {Shape::Line({26, 38}, {8, 37}, 3.f)
             .Plus(Shape::Line({8, 37}, {8, 52}, 3.f))
             .Plus(Shape::Line({8, 52}, {26, 49}, 3.f)),
         Role::Dark},
        {Rounded({{46, 48}, {56, 48}, {58, 80}, {48, 80}}, 1.f), Role::Dark},
        {Shape::Box({47, 77}, {59.5f, 83}, 1.5f), Role::Accent},
        {Rounded({{28, 48}, {38, 48}, {35, 70}, {25, 70}}, 2.f), Role::Grip},
        {Guard({42, 51}, 4.5f, 2.5f), Role::Dark},
        {Shape::Box({30, 28}, {64, 34}, 1.f), Role::Dark},
        {Shape::Box({60, 23}, {65, 29}, 1.f), Role::Dark},
        {Shape::Box({22, 33}, {72, 50}, 3.f), Role::Body},
        {Shape::Box({70, 36}, {86, 46}, 2.f), Role::Dark},
        {Shape::Box({86, 38.5f}, {92, 43.5f}, 1.f), Role::Dark},
        {Shape::Disc({74, 41}, 1.7f)
             .Plus(Shape::Disc({78, 41}, 1.7f))
             .Plus(Shape::Disc({82, 41}, 1.7f)),
         Role::Slot},
        {Shape::Box({26, 40}, {68, 43.5f}, 1.5f), Role::Stripe},
        {Shape::Box({24, 34}, {70, 37}, 1.5f), Role::Shine},
    };
}

// The second grip-coloured box spans y 40 to 50 and is listed after both dark tubes, so it wraps
// round them; its four grooves follow at 4-unit steps.
std::vector<Part> Shotgun() {
    return {
        {Rounded({{30, 36}, {30, 52}, {24, 54}, {5, 62}, {3, 48}, {6, 40}}, 1.5f), Role::Grip},
        {Guard({40, 50}, 6.f, 2.5f), Role::Dark},
        {Shape::Line({41, 49}, {39, 55}, 2.2f), Role::Dark},
        {Shape::Box({28, 34}, {52, 50}, 2.f), Role::Body},
        {Shape::Box({50, 35}, {95, 41}, 1.f), Role::Dark},
        {Shape::Box({50, 42}, {88, 47}, 1.5f), Role::Dark},
        {Shape::Box({58, 40}, {78, 50}, 2.5f), Role::Grip},
        {Shape::Disc({92, 33.5f}, 1.8f), Role::Accent},
        {Shape::Box({33, 38.5f}, {46, 45}, 2.5f), Role::Accent},
        {Shape::Line({62, 42.5f}, {62, 47.5f}, 1.3f)
             .Plus(Shape::Line({66, 42.5f}, {66, 47.5f}, 1.3f))
             .Plus(Shape::Line({70, 42.5f}, {70, 47.5f}, 1.3f))
             .Plus(Shape::Line({74, 42.5f}, {74, 47.5f}, 1.3f)),
         Role::Slot},
        {Shape::Box({51, 35.5f}, {94, 37}, 0.7f), Role::Shine},
        {Shape::Box({29, 35}, {51, 38}, 1.5f), Role::Shine},
    };
}

std::vector<Part> Rifle() {
    // Named because it is used twice: as a part, and shrunk by 1 as the clip that keeps the stripe
    // off the stock's line. The stripe's right end then disappears beneath the body, which starts
    // at x 24.
    const Shape stock = Rounded({{26, 34}, {26, 47}, {7, 53}, {5, 37}}, 2.f);
    return {
        {stock, Role::Body},
        {Shape::Box({3, 40}, {28, 43.5f}).Within(stock.Grown(-1.f)), Role::Stripe},
        {Rounded({{46, 46}, {56, 46}, {61, 60}, {56, 74}, {47, 71}, {51, 60}}, 1.f), Role::Dark},
        {Rounded({{30, 46}, {38, 46}, {35, 64}, {27, 62}}, 2.f), Role::Grip},
        {Guard({42, 49}, 4.f, 2.3f), Role::Dark},
        {Shape::Box({40, 28}, {44, 35}), Role::Dark},
        {Shape::Box({52, 28}, {56, 35}), Role::Dark},
        {Shape::Box({24, 34}, {64, 47}, 2.f), Role::Body},
        {Shape::Box({62, 35}, {84, 45}, 2.5f), Role::Body},
        {Shape::Box({84, 38}, {93, 42}, 0.8f), Role::Dark},
        {Shape::Box({91, 36.5f}, {97, 43.5f}, 1.f), Role::Dark},
        {Shape::Box({32, 21}, {62, 29}, 3.5f), Role::Dark},
        {Shape::Box({59, 22}, {63, 28}, 1.f), Role::Accent},
        {Shape::Box({66, 38.5f}, {69, 41.5f}, 1.f)
             .Plus(Shape::Box({71, 38.5f}, {74, 41.5f}, 1.f))
             .Plus(Shape::Box({76, 38.5f}, {79, 41.5f}, 1.f)),
         Role::Slot},
        {Shape::Box({26, 35}, {82, 37.5f}, 1.2f), Role::Shine},
        {Shape::Box({34, 22}, {58, 24}, 1.f), Role::Shine},
    };
}

std::vector<Part> Minigun() {
    // Also clips the stripe: the box from x 20 to 54 is cut to the housing shrunk by 1, x 23 to
    // 51. The housing is listed after the three barrels, which start at x 50, and hides their
    // first 2 units.
    const Shape housing = Shape::Box({22, 24}, {52, 54}, 6.f);
    return {
        {Rounded({{28, 54}, {40, 54}, {37, 72}, {26, 72}}, 2.f), Role::Grip},
        {Shape::Box({50, 29}, {93, 34}, 1.5f), Role::Dark},
        {Shape::Box({50, 36.5f}, {95, 41.5f}, 1.5f), Role::Body},
        {Shape::Box({50, 44}, {93, 49}, 1.5f), Role::Dark},
        {Shape::Box({68, 26}, {73, 52}, 1.5f), Role::Body},
        {Shape::Box({86, 26}, {90, 52}, 1.5f), Role::Body},
        {Shape::Line({30, 24}, {32, 14}, 3.5f)
             .Plus(Shape::Line({32, 14}, {44, 14}, 3.5f))
             .Plus(Shape::Line({44, 14}, {46, 24}, 3.5f)),
         Role::Dark},
        {Shape::Box({15, 30}, {23, 48}, 2.f), Role::Dark},
        {housing, Role::Body},
        {Shape::Box({20, 39}, {54, 45}).Within(housing.Grown(-1.f)), Role::Stripe},
        {Shape::Disc({28, 30}, 1.6f)
             .Plus(Shape::Disc({46, 30}, 1.6f))
             .Plus(Shape::Disc({28, 49}, 1.6f))
             .Plus(Shape::Disc({46, 49}, 1.6f)),
         Role::Slot},
        {Shape::Box({25, 26}, {49, 31}, 3.f), Role::Shine},
        {Shape::Box({51, 37.5f}, {94, 39}, 0.7f), Role::Shine},
    };
}

// An unknown index gives an empty list, which DrawSkin uses as its range check. The case order has
// to match the rows in StockPalettes and SkinColour.
std::vector<Part> Parts(int index) {
    switch (index) {
        case 0:
            return Pistol();
        case 1:
            return Revolver();
        case 2:
            return Smg();
        case 3:
            return Shotgun();
        case 4:
            return Rifle();
        case 5:
            return Minigun();
        default:
            return {};
    }
}

const std::array<Palette, GunArt::count>& StockPalettes() {
    using P = SpritePaint;
    static const std::array<Palette, GunArt::count> palettes{{
        {P::Hex(0x4A5468), P::Hex(0x2E3442), P::Hex(0x3A3F4F), P::Hex(0xFF9F1C)},
        {P::Hex(0xB8C2CF), P::Hex(0x6E7888), P::Hex(0x9B5E34), P::Hex(0xF2C14E)},
        {P::Hex(0x465062), P::Hex(0x2A303C), P::Hex(0x333A48), P::Hex(0x3FA7FF)},
        {P::Hex(0x5C6373), P::Hex(0x343944), P::Hex(0xB0703C), P::Hex(0xE63946)},
        {P::Hex(0xB9A47A), P::Hex(0x3F4536), P::Hex(0x4E5440), P::Hex(0x7ED957)},
        {P::Hex(0x7A8294), P::Hex(0x3A404E), P::Hex(0x2F333D), P::Hex(0xFFD23F)},
    }};
    return palettes;
}

// Slot and Stripe borrow the dark and accent colours and differ from those roles only in having no
// line. Draw handles Shine itself, so the white is just a fallback.
glm::vec4 Colour(const Palette& palette, Role role) {
    switch (role) {
        case Role::Body:
            return palette.body;
        case Role::Dark:
        case Role::Slot:
            return palette.dark;
        case Role::Grip:
            return palette.grip;
        case Role::Accent:
        case Role::Stripe:
            return palette.accent;
        case Role::Shine:
            break;
    }
    return glm::vec4(1.f);
}

Shape Silhouette(const std::vector<Part>& parts) {
    // The list must not be empty, since front() on an empty vector is undefined; both callers make
    // sure of that. Joining the first part to itself again changes nothing, and in each gun it is
    // an outlined one.
    Shape outline = parts.front().shape;
    for (const Part& part : parts) {
        if (Outlined(part.role)) {
            outline = outline.Plus(part.shape);
        }
    }
    return outline;
}

// One ink outline round the whole gun, then each part with a thin line of its own so the
// pieces read apart.
void Draw(SpriteCanvas& canvas, const std::vector<Part>& parts, const Palette& palette) {
    canvas.Fill(Silhouette(parts).Grown(SpriteStyle::outlineWidth), SpriteStyle::ink);
    for (const Part& part : parts) {
        if (Outlined(part.role)) {
            SpriteStyle::Inked(canvas, part.shape, Colour(palette, part.role),
                               SpriteStyle::lineWidth);
        } else if (part.role == Role::Shine) {
            SpriteStyle::Gloss(canvas, part.shape);
        } else {
            canvas.Fill(part.shape, Colour(palette, part.role));
        }
    }
}

}  // namespace

void GunArt::DrawGun(SpriteCanvas& canvas, int index) {
    // Checked before the cast below, which would turn a negative index into a huge one; it also
    // keeps an empty list away from Draw.
    if (index < 0 || index >= count) {
        return;
    }
    Draw(canvas, Parts(index), StockPalettes()[static_cast<std::size_t>(index)]);
}

void GunArt::DrawSkin(SpriteCanvas& canvas, int index) {
    const std::vector<Part> parts = Parts(index);
    if (parts.empty()) {
        return;
    }
    const glm::vec4 colour = SkinColour(index);
    using P = SpritePaint;
    SpriteStyle::Halo(canvas, {50, 48}, 48.f, P::WithAlpha(P::Shade(colour, 0.2f), 0.7f));
    // Four shades of one colour replace the stock palette, in the order of its fields: dark and
    // grip are shaded down by 0.45 and 0.25, the accent up by 0.65.
    const Palette palette{colour, P::Shade(colour, -0.45f), P::Shade(colour, -0.25f),
                          P::Shade(colour, 0.65f)};
    Draw(canvas, parts, palette);
    // A slanted sheen across the whole gun.
    SpriteStyle::Gloss(canvas, Shape::Polygon({{44, 10}, {54, 10}, {40, 90}, {30, 90}}), 0.3f);
    SpriteStyle::Sparkle(canvas, {80, 20}, 7.f);
    SpriteStyle::Sparkle(canvas, {18, 24}, 4.5f);
    SpriteStyle::Sparkle(canvas, {70, 70}, 5.5f);
}

glm::vec4 GunArt::SkinColour(int index) {
    static constexpr std::array<std::uint32_t, count> colours{0xE0B84C, 0x4CC3E0, 0x7ED957,
                                                              0xE0584C, 0xB05CE0, 0xF2F2F2};
    // Unlike the drawing calls, a bad index still gives a result here: opaque white.
    if (index < 0 || index >= count) {
        return glm::vec4(1.f);
    }
    return SpritePaint::Hex(colours[static_cast<std::size_t>(index)]);
}

}  // namespace content
