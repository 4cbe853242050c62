/*
 * Makes the pieces that the game's screens and popups are put together from. Place, Fill, Level
 * and Band create a rect under a parent; Decor, Icon, Write and MakeButton then put a graphic on a
 * rect they are given. The larger pieces, such as rounded boxes, ray bursts, icon buttons and
 * counters, chain those two steps and size their parts from one or two measures.
 * FingerSizedTargets works differently: it adjusts buttons that have already been built.
 */
#include "content/gameui/GameUiKit.h"

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

namespace {

// The counters share one row at the top left: money spans x 40 to 380 and, after the gap of 20,
// tickets span 400 to 640. With its centre 80 below the top edge and a height of 96, the row
// covers 32 to 128 below it.
constexpr float kCounterHeight = 96.f;
constexpr float kCounterIcon = 84.f;
constexpr float kMoneyWidth = 340.f;
constexpr float kTicketWidth = 240.f;
constexpr float kTopRowY = -80.f;
constexpr float kScreenMargin = 40.f;
constexpr float kCounterGap = 20.f;

}  // namespace

std::shared_ptr<Sprite> GameUiKit::Sprite(std::string_view name) {
    // The type is qualified because inside this method the plain name Sprite means the method
    // itself.
    return Resources::Load<engine::Sprite>("Textures/" + std::string(name));
}

RectTransform& GameUiKit::Place(const std::string& name, Transform& parent, const glm::vec2& anchor,
                                const glm::vec2& centre, const glm::vec2& size) {
    RectTransform& rect = UiBuilder::Element(name, parent, anchor, centre, size);
    // With the pivot in the middle, the anchored position is the offset of the rect's centre from
    // the anchor, so the position is set again once the pivot is known.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(centre);
    return rect;
}

RectTransform& GameUiKit::Fill(const std::string& name, Transform& parent, float inset) {
    return UiBuilder::Filling(name, parent, inset);
}

RectTransform& GameUiKit::Level(const std::string& name, Transform& parent) {
    return UiBuilder::Level(name, parent);
}

// Spans the parent's width at a fixed height. Once the anchors are spread from 0 to 1, the size
// delta's x is added to the parent's width instead of being the width: an inset of 40 in a parent
// 1080 wide gives -80, a band of 1000. The zero width given to Place is only provisional.
RectTransform& GameUiKit::Band(const std::string& name, Transform& parent, float anchorY,
                               float centreY, float height, float inset) {
    RectTransform& rect = Place(name, parent, {0.5f, anchorY}, {0.f, centreY}, {0.f, height});
    rect.SetAnchorMin({0.f, anchorY});
    rect.SetAnchorMax({1.f, anchorY});
    rect.SetSizeDelta({-2.f * inset, height});
    return rect;
}

Image& GameUiKit::Decor(RectTransform& rect, const glm::vec4& colour, std::string_view sprite) {
    Image& image = UiBuilder::Backdrop(rect, colour);
    if (!sprite.empty()) {
        image.sprite = Sprite(sprite);
    }
    return image;
}

// Two crossing bars leave a square of side `radius` open at each corner, and a disc fills each
// one. The pieces overlap, so a translucent colour would look denser where they cross. They become
// children of `rect`, so content meant to show above the box must be added afterwards.
void GameUiKit::RoundedBox(RectTransform& rect, const glm::vec4& colour, float radius) {
    RectTransform& wide = Fill("BoxWide", rect);
    wide.SetOffsetMin({0.f, radius});
    wide.SetOffsetMax({0.f, -radius});
    Decor(wide, colour);
    RectTransform& tall = Fill("BoxTall", rect);
    tall.SetOffsetMin({radius, 0.f});
    tall.SetOffsetMax({-radius, 0.f});
    Decor(tall, colour);
    for (int corner = 0; corner < 4; ++corner) {
        // The corner's low bit picks left or right and its high bit bottom or top. For corner 1,
        // the bottom right, the anchor is (1, 0), and a radius of 20 moves the disc's centre by
        // (-20, 20), back inside the box.
        const glm::vec2 anchor{static_cast<float>(corner % 2), static_cast<float>(corner / 2)};
        const glm::vec2 inwards = (glm::vec2(1.f) - 2.f * anchor) * radius;
        // The disc sprite leaves a thin transparent margin; a touch larger closes the seam.
        Decor(Place("BoxCorner" + std::to_string(corner), rect, anchor, inwards,
                    glm::vec2(2.08f * radius)),
              colour, "circle");
    }
}

Image& GameUiKit::Icon(RectTransform& rect, std::string_view sprite, const glm::vec4& standIn) {
    Image& image = Decor(rect, standIn, sprite);
    if (image.sprite) {
        image.color = white;
    }
    image.preserveAspect = true;
    return image;
}

Text& GameUiKit::Write(RectTransform& rect, const std::string& words, int size,
                       const glm::vec4& colour, bool bold) {
    return UiBuilder::Write(rect, words, size, bold, colour);
}

Text& GameUiKit::Caption(Transform& parent, const std::string& words, int size,
                         const glm::vec4& colour, bool bold) {
    return Write(Fill("Label", parent), words, size, colour, bold);
}

Button& GameUiKit::MakeButton(RectTransform& rect, const glm::vec4& colour,
                              std::string_view sprite) {
    Image& face = UiBuilder::Paint(rect, colour);
    face.sprite = Sprite(sprite);
    return rect.GetGameObject().AddComponent<Button>();
}

// Widens the touch area of small buttons without changing how they look. Buttons with no target
// graphic are skipped.
void GameUiKit::FingerSizedTargets(GameObject& root) {
    for (Button* button : root.GetComponentsInChildren<Button>(true)) {
        Graphic* target = button->TargetGraphic();
        if (!target) {
            continue;
        }
        // The shortfall is taken per axis and never drops below 0, so a large target does not
        // shrink. Negative padding reaches outwards: a target 30 units too narrow gains 15 on the
        // left and 15 on the right.
        const glm::vec2 short_ =
            glm::max(glm::vec2(0.f), glm::vec2(fingerSize) - target->RaycastRect().Size());
        target->raycastPadding -= glm::vec4(short_, short_) * 0.5f;
    }
}

RectTransform& GameUiKit::Rays(const std::string& name, Transform& parent, const glm::vec2& anchor,
                               const glm::vec2& centre, float diameter, const glm::vec4& colour) {
    constexpr int kBeams = 8;
    RectTransform& rays = Place(name, parent, anchor, centre, glm::vec2(diameter));
    // Long thin discs through the centre taper to a point at both ends: eight make sixteen
    // rays, alternately long and short.
    for (int i = 0; i < kBeams; ++i) {
        const float length = i % 2 == 0 ? diameter : diameter * 0.78f;
        RectTransform& beam = Place("Beam" + std::to_string(i), rays, {0.5f, 0.5f}, {0.f, 0.f},
                                    {length, diameter * 0.11f});
        // Each beam passes through the centre and forms two opposite rays, so half a turn shared
        // by eight beams, 22.5 degrees apart, covers the full circle.
        beam.SetLocalEulerAngles({0.f, 0.f, 180.f / kBeams * static_cast<float>(i)});
        Decor(beam, colour, "circle");
    }
    return rays;
}

GameUiKit::LabelledButton GameUiKit::IconButton(const std::string& name, Transform& parent,
                                                const glm::vec2& anchor, const glm::vec2& centre,
                                                const glm::vec2& size, const glm::vec4& colour,
                                                std::string_view icon, const std::string& words,
                                                int fontSize) {
    RectTransform& rect = Place(name, parent, anchor, centre, size);
    Button& button = MakeButton(rect, colour);
    // Everything follows from the height: at 100, the icon is 62 across and covers x 24 to 86, and
    // the label runs from 90 to 25 short of the right edge. The width must therefore exceed 1.15
    // times the height to leave the words any room.
    const float iconSize = size.y * 0.62f;
    Icon(Place("Icon", rect, {0.f, 0.5f}, {size.y * 0.55f, 0.f}, glm::vec2(iconSize)), icon);
    RectTransform& area = Fill("Label", rect);
    area.SetOffsetMin({size.y * 0.9f, 0.f});
    area.SetOffsetMax({-size.y * 0.25f, 0.f});
    return {button, Write(area, words, fontSize)};
}

GameUiKit::Counter GameUiKit::MakeCounter(const std::string& name, Transform& parent,
                                          const glm::vec2& anchor, const glm::vec2& centre,
                                          float width, std::string_view icon,
                                          const glm::vec4& iconColour, const glm::vec4& back) {
    RectTransform& rect = Place(name, parent, anchor, centre, {width, kCounterHeight});
    Decor(rect, back, "panel");
    Icon(Place("Icon", rect, {0.f, 0.5f}, {kCounterHeight * 0.5f, 0.f}, glm::vec2(kCounterIcon)),
         icon, iconColour);
    // The icon is centred in a square as wide as the counter is high, so the value starts after 96
    // units. In the money counter that leaves 340 - 96 - 16 = 228 units for the digits. The "0"
    // holds until the caller writes to the returned text.
    RectTransform& area = Fill("Value", rect);
    area.SetOffsetMin({kCounterHeight, 0.f});
    area.SetOffsetMax({-16.f, 0.f});
    return {rect, Write(area, "0", 46)};
}

GameUiKit::Counter GameUiKit::MoneyCounter(const std::string& name, Transform& parent,
                                           const glm::vec4& back) {
    return MakeCounter(name, parent, {0.f, 1.f}, {kScreenMargin + kMoneyWidth * 0.5f, kTopRowY},
                       kMoneyWidth, "money", gold, back);
}

GameUiKit::Counter GameUiKit::TicketCounter(const std::string& name, Transform& parent,
                                            const glm::vec4& back) {
    // Placed from the money counter's constants, so the ticket counter keeps its position even on
    // a screen that shows no money counter.
    const float x = kScreenMargin + kMoneyWidth + kCounterGap + kTicketWidth * 0.5f;
    return MakeCounter(name, parent, {0.f, 1.f}, {x, kTopRowY}, kTicketWidth, "ticket", purple,
                       back);
}

}  // namespace content
