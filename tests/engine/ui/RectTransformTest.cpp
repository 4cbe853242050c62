/*
 * Checks the arithmetic that turns anchors, pivot, offsets and sizes into rectangles and screen
 * positions, and how a change in a parent or in the screen reaches what hangs below it. The first
 * fixture works inside a 400 x 200 parent in the middle of a canvas whose units equal pixels. The
 * second resizes the screen and checks canvas scale, safe area and a world-space canvas. Anchors
 * and pivot are set first and positions or sizes after them, since the latter are measured from
 * the former.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::ExpectNear;

// Compares each component with an absolute tolerance of 0.001, so a miss on one axis fails the
// check. Both vectors go into the message to show which axis was off.
void ExpectNear3(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-3f)))
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// On screen the parent sits around (540, 960) and reaches from (340, 860) to (740, 1060). Its
// pivot is its centre, so its children's local positions count from there.
class RectTransformTest : public uitest::UiTestScene {
protected:
    // The declaration order matters: MakeParent reads root, and root reads canvas, so each has to
    // be initialised before the next.
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& root = *canvas.GetRectTransform();
    // 400 x 200, centred on the canvas, so its rectangle is (-200, -100) to (200, 100).
    RectTransform& parent = MakeParent();

private:
    RectTransform& MakeParent() {
        RectTransform& rect = MakeRect("Parent", &root);
        // The anchors lie together in one point here, so the size delta is the size itself.
        rect.SetSizeDelta({400, 200});
        return rect;
    }
};

// One row describes the same rectangle as it is set, as the box it should fill, and as the values
// the accessors should report back.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot;
    // Either anchored position and size delta, or offsetMin and offsetMax.
    bool byOffsets;
    glm::vec2 first, second;
    // Expected.
    Rect rect;
    // localPosition counts from the parent's centre and anchoredPosition from the anchors, while
    // rect above counts from the child's own pivot. offsetMin equals anchoredPosition - pivot *
    // sizeDelta, and offsetMax equals offsetMin + sizeDelta.
    glm::vec2 localPosition, anchoredPosition, sizeDelta, offsetMin, offsetMax;
};

// The size on each axis is the anchors' span in the parent plus the size delta. For the top bar
// that is 400 - 20 = 380 across and 0 + 60 = 60 down; pivot {.5, 1} then starts the rectangle at
// (-190, -60), and its local height is 100 - 5 = 95. For the inset stretch, the size delta is the
// difference of the offsets, {-30, -40} - {10, 20} = {-40, -60}, which leaves 360 x 140.
const LayoutCase kLayoutCases[] = {
    {"centre point, centre pivot",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     false,
     {10, 20},
     {100, 50},
     {-50, -25, 100, 50},
     {10, 20},
     {10, 20},
     {100, 50},
     {-40, -5},
     {60, 45}},
    {"lower-left point, lower-left pivot",
     {0, 0},
     {0, 0},
     {0, 0},
     false,
     {5, 5},
     {100, 50},
     {0, 0, 100, 50},
     {-195, -95},
     {5, 5},
     {100, 50},
     {5, 5},
     {105, 55}},
    {"upper-right point, upper-right pivot",
     {1, 1},
     {1, 1},
     {1, 1},
     false,
     {-10, -10},
     {50, 50},
     {-50, -50, 50, 50},
     {190, 90},
     {-10, -10},
     {50, 50},
     {-60, -60},
     {-10, -10}},
    {"centre point, off-centre pivot",
     {.5f, .5f},
     {.5f, .5f},
     {.25f, 1},
     false,
     {0, 0},
     {80, 40},
     {-20, -40, 80, 40},
     {0, 0},
     {0, 0},
     {80, 40},
     {-20, -40},
     {60, 0}},
    {"full stretch with inset offsets",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     true,
     {10, 20},
     {-30, -40},
     {-180, -70, 360, 140},
     {-10, -10},
     {-10, -10},
     {-40, -60},
     {10, 20},
     {-30, -40}},
    {"full stretch filling the parent, lower-left pivot",
     {0, 0},
     {1, 1},
     {0, 0},
     true,
     {0, 0},
     {0, 0},
     {0, 0, 400, 200},
     {-200, -100},
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0}},
    {"top bar stretched across",
     {0, 1},
     {1, 1},
     {.5f, 1},
     false,
     {0, -5},
     {-20, 60},
     {-190, -60, 380, 60},
     {0, 95},
     {0, -5},
     {-20, 60},
     {10, -65},
     {-10, -5}},
    {"right column stretched down",
     {1, 0},
     {1, 1},
     {1, .5f},
     true,
     {-50, 10},
     {0, -10},
     {-50, -90, 50, 180},
     {200, 0},
     {0, 0},
     {50, -20},
     {-50, 10},
     {0, -10}},
};

// Sets each row through one pair of values and reads the other pair back as well, so both ways of
// describing a rectangle have to agree.
TEST_F(RectTransformTest, LayoutFromAnchorsPivotAndOffsetsAgrees) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = MakeRect(c.name, &parent);
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        if (c.byOffsets) {
            child.SetOffsetMin(c.first);
            // Setting the upper offset must leave the lower one where it was; the offset min check
            // below would show a shift.
            child.SetOffsetMax(c.second);
        } else {
            child.SetAnchoredPosition(c.first);
            child.SetSizeDelta(c.second);
        }
        ExpectNear(child.GetRect(), c.rect, "rect");
        ExpectNear(glm::vec2(child.LocalPosition()), c.localPosition, "local position");
        ExpectNear(child.AnchoredPosition(), c.anchoredPosition, "anchored position");
        ExpectNear(child.SizeDelta(), c.sizeDelta, "size delta");
        ExpectNear(child.OffsetMin(), c.offsetMin, "offset min");
        ExpectNear(child.OffsetMax(), c.offsetMax, "offset max");
    }
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsAnchorsAndPivotPlace) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot;
        RectTransform::Axis axis;
        float size;
        // The size delta is the wanted size less the anchors' span: 300 - 400 = -100 for the
        // stretched width, 250 - 200 = 50 for the stretched height, and plain 60 between point
        // anchors. The 100 on the other axis is what MakeRect starts with, and the call has to
        // leave it alone.
        glm::vec2 sizeDelta;
        Rect rect;
    };
    const Case cases[] = {
        {"point, height",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, 0},
         RectTransform::Axis::Vertical,
         60,
         {100, 60},
         {-50, 0, 100, 60}},
        {"stretched across, width",
         {0, .5f},
         {1, .5f},
         {.5f, .5f},
         RectTransform::Axis::Horizontal,
         300,
         {-100, 100},
         {-150, -50, 300, 100}},
        {"stretched down, height",
         {0, 0},
         {0, 1},
         {0, 1},
         RectTransform::Axis::Vertical,
         250,
         {100, 50},
         {0, -250, 100, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = MakeRect(c.name, &parent);
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        // Taken after the anchors and pivot are set, so that only the resize lies between this and
        // the comparison.
        const glm::vec3 pivotBefore = child.Position();
        child.SetSizeWithCurrentAnchors(c.axis, c.size);
        ExpectNear(child.AnchorMin(), c.anchorMin, "anchor min");
        ExpectNear(child.AnchorMax(), c.anchorMax, "anchor max");
        ExpectNear(child.SizeDelta(), c.sizeDelta, "size delta");
        ExpectNear(child.GetRect(), c.rect, "rect");
        ExpectNear3(child.Position(), pivotBefore, "pivot");
    }
}

TEST_F(RectTransformTest, ResizingAParentReplacesDescendantsByTheirAnchoredValues) {
    RectTransform& fill = MakeRect("Fill", &parent);
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetOffsetMin({10, 10});
    fill.SetOffsetMax({-10, -10});
    RectTransform& corner = MakeRect("Corner", &fill);
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({20, 20});

    // The parent grows from 400 to 600 about its centre and now spans x -300 to 300. Fill keeps
    // its inset of 10 on each side, which gives 580 x 180 from (-290, -90), and Corner hangs on
    // its upper-right corner at (290, 90).
    parent.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);

    ExpectNear(fill.GetRect(), {-290, -90, 580, 180}, "fill rect");
    ExpectNear(fill.OffsetMax(), {-10, -10}, "fill offset max");
    // Read through the plain Transform, without the rectangle's own accessors first: the
    // resize has already put the grandchild at the new corner.
    ExpectNear(glm::vec2(corner.LocalPosition()), {290, 90}, "corner local position");
    // Parent and Fill are both still centred on (540, 960), so the local position adds straight
    // onto that.
    ExpectNear(glm::vec2(corner.Position()), {540 + 290, 960 + 90}, "corner on screen");
    ExpectNear(corner.AnchoredPosition(), {0, 0}, "corner anchored position");
}

TEST_F(RectTransformTest, MovingThroughTheTransformMovesTheAnchoredPosition) {
    // The box is placed from the parent's lower-left corner, so the coin's local position is 50 -
    // 200 = -150 and 40 - 100 = -60.
    RectTransform& coin = MakeBox("Coin", parent, {50, 40}, {10, 10});
    glm::vec3 before[4];
    coin.GetWorldCorners(before);

    // Re-anchor to the parent's centre keeping the local position: nothing moves on screen.
    const glm::vec3 local = coin.LocalPosition();
    // New anchors can shift the coin, so the saved local position is put back after both are set.
    // The anchored position then becomes the distance from the parent's centre.
    coin.SetAnchorMin({.5f, .5f});
    coin.SetAnchorMax({.5f, .5f});
    coin.SetLocalPosition(local);
    ExpectNear(coin.AnchoredPosition(), {-150, -60}, "re-anchored position");
    glm::vec3 after[4];
    coin.GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) {
        ExpectNear3(after[i], before[i], "corner " + std::to_string(i));
    }

    // This is the parent's centre on screen, where the anchors are now, so no distance is left.
    coin.SetPosition({540, 960, 0});
    ExpectNear(coin.AnchoredPosition(), {0, 0}, "after a world move");

    // A move meant for the parent's rectangle as it was holds when the parent then changes.
    coin.SetAnchorMin({0, 0});
    coin.SetAnchorMax({0, 0});
    // With the anchors at the lower-left and the parent 400 wide, this stands for an anchored
    // position of -150 + 200 = 50 and -60 + 100 = 40. It has to be worked out against that width:
    // measured after the resize, from a left edge at -300, it would come out as 150.
    coin.SetLocalPosition({-150, -60, 0});
    parent.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    ExpectNear(coin.AnchoredPosition(), {50, 40}, "moved, then parent resized");
    // The left edge is now at -300, and 50 from there is -250. The height did not change, so y
    // stays.
    ExpectNear(glm::vec2(coin.LocalPosition()), {-250, -60}, "local after the resize");
}

TEST_F(RectTransformTest, WorldCornersRunClockwiseFromLowerLeftThroughNestedScales) {
    // Doubles everything below it on screen: the child's 20 x 10 box becomes 40 x 20, hence the 20
    // and 10 to each side of its centre in the expected corners.
    parent.SetLocalScale({2, 2, 1});
    RectTransform& child = MakeBox("Child", parent, {100, 50}, {20, 10});
    glm::vec3 corners[4];
    child.GetWorldCorners(corners);
    // Parent's lower-left corner on screen: 540 - 2 * 200, 960 - 2 * 100.
    const glm::vec2 center(140 + 2 * 100, 760 + 2 * 50);
    const glm::vec2 expected[4] = {center + glm::vec2(-20, -10), center + glm::vec2(-20, 10),
                                   center + glm::vec2(20, 10), center + glm::vec2(20, -10)};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(glm::vec2(corners[i]), expected[i], "corner " + std::to_string(i));
    }
    ExpectNear(child.ScreenRect(), {center.x - 20, center.y - 10, 40, 20}, "screen rect");
    // One pixel inside the half size of 20 x 10, and in the next line one pixel past it.
    EXPECT_TRUE(child.ContainsScreenPoint(center + glm::vec2(19, 9)));
    EXPECT_FALSE(child.ContainsScreenPoint(center + glm::vec2(21, 0)));

    // A quarter turn leaves the box 20 wide and 40 high. (0, 19) is then inside and (19, 0) lies
    // past the half width of 10, the reverse of what the unturned box would give.
    child.SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(child.ContainsScreenPoint(center + glm::vec2(0, 19)));
    EXPECT_FALSE(child.ContainsScreenPoint(center + glm::vec2(19, 0)));
}

class ScreenCanvasTest : public uitest::UiTestScene {
protected:
    // Starts at half the 1080 x 1920 reference, so canvas units and pixels differ from the outset.
    ScreenCanvasTest() : UiTestScene(540, 960) {}
};

// The canvas is never smaller than 1080 x 1920 units: a tall phone adds height, a wide window
// width. Corner elements follow the corners, centred ones the middle, at every shape.
TEST_F(ScreenCanvasTest, CanvasExpandsFromTheReferenceToTheScreensShape) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& root = *canvas.GetRectTransform();
    RectTransform& topRight = MakeRect("TopRight", &root);
    // With anchors and pivot all in the upper-right corner, the element's position is the screen
    // corner itself at each size.
    topRight.SetAnchorMin({1, 1});
    topRight.SetAnchorMax({1, 1});
    topRight.SetPivot({1, 1});
    topRight.SetSizeDelta({100, 100});
    RectTransform& middle = MakeRect("Middle", &root);
    middle.SetSizeDelta({100, 100});

    struct Case {
        int width, height;
        float scale;
        glm::vec2 canvasSize;
    };
    // The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the
    // screen divided by it. For 390 x 844 that is the smaller of 0.361 and 0.440, giving about
    // 1080 x 2337 units; for 1920 x 1080 it is the smaller of 1.778 and 0.5625, giving about 3413
    // x 1920.
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},                        // the reference shape
        {1080, 2340, 1.f, {1080, 2340}},                       // a tall phone: taller, as wide
        {390, 844, 390.f / 1080, {1080, 844.f * 1080 / 390}},  // 19.5:9
        {1920, 1080, 0.5625f, {1920.f * 1920 / 1080, 1920}},   // a wide window: wider, as high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Placed again at once, also as the plain Transform sees it.
        Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
        ExpectNear(root.GetRect().Size(), c.canvasSize, "canvas size");
        const glm::vec2 screen(c.width, c.height);
        ExpectNear(glm::vec2(topRight.Position()), screen, "corner pivot on screen");
        // The 100 units become 100 * scale pixels. At 1920 x 1080 that is 56.25, so the box starts
        // at (1863.75, 1023.75).
        ExpectNear(
            topRight.ScreenRect(),
            {screen.x - 100 * c.scale, screen.y - 100 * c.scale, 100 * c.scale, 100 * c.scale},
            "corner box");
        ExpectNear(middle.ScreenRect().Center(), screen * 0.5f, "centred box");
    }
}

// A layer kept to the safe area: what is anchored to its edges keeps clear of the insets, what
// is centred stays in the middle of the free part, through insets and size changes alike.
TEST_F(ScreenCanvasTest, ASafeAreaLayerKeepsItsContentClearOfTheInsets) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& safe = MakeRect("Safe", canvas.GetRectTransform());
    // Ties the layer's own rectangle to the safe area. The children below use ordinary anchors
    // within the layer and need to know nothing of the insets.
    safe.SetFitsSafeArea(true);
    RectTransform& corner = MakeRect("TopLeft", &safe);
    corner.SetAnchorMin({0, 1});
    corner.SetAnchorMax({0, 1});
    corner.SetPivot({0, 1});
    corner.SetSizeDelta({100, 100});
    RectTransform& middle = MakeRect("Middle", &safe);
    middle.SetSizeDelta({100, 100});

    struct Case {
        const char* what;
        int width, height;
        glm::vec4 insets;  // left, bottom, right, top
        Rect area;
    };
    // The area is the screen less the insets on both sides, such as 2532 - 102 - 141 = 2289 high
    // for the notch. In the last row 80 + 20 uses up the whole width of 100, which leaves an area
    // of zero width at x = 80.
    const Case cases[] = {
        {"no insets", 540, 960, {0, 0, 0, 0}, {0, 0, 540, 960}},
        {"notch and home bar", 1170, 2532, {0, 102, 0, 141}, {0, 102, 1170, 2289}},
        {"landscape notch", 2532, 1170, {141, 63, 141, 0}, {141, 63, 2250, 1107}},
        {"negative insets count as none", 540, 960, {-5, -5, 0, 0}, {0, 0, 540, 960}},
        {"insets that cross meet", 100, 200, {80, 0, 20, 0}, {80, 0, 0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row sets both size and insets, because insets outlive a change of size and would
        // otherwise carry over from the row before.
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeInsets(c.insets.x, c.insets.y, c.insets.z, c.insets.w);
        ExpectNear(Screen::SafeArea(), c.area, "safe area");
        ExpectNear(safe.ScreenRect(), c.area, "layer");
        const float scale = canvas.ScaleFactor();
        // The box hangs down from the area's top edge. In the notch row the scale is 1170 / 1080 =
        // 1.083, so it is about 108.3 px high and starts at 102 + 2289 - 108.3 = 2282.7.
        ExpectNear(corner.ScreenRect(),
                   {c.area.x, c.area.y + c.area.height - 100 * scale, 100 * scale, 100 * scale},
                   "corner box");
        ExpectNear(middle.ScreenRect().Center(), c.area.Center(), "centred box");
    }
    // The insets hold when the window changes size (the page reports new ones with a turn).
    Screen::SetSafeInsets(0, 30, 0, 40);
    // Only the size changes here, and the layer has to follow with the insets already set: 1000 -
    // 30 - 40 = 930 high.
    Screen::SetSize(500, 1000);
    ExpectNear(safe.ScreenRect(), {0, 30, 500, 930}, "after a resize");
}

TEST_F(ScreenCanvasTest, WorldSpaceCanvasIsARectangleInWorldUnits) {
    GameObject& target = GameObject::Create("Target");
    target.GetTransform().SetPosition({3, 2, 5});
    Canvas& label =
        MakeRect("Label", &target.GetTransform()).GetGameObject().AddComponent<Canvas>();
    label.SetRenderMode(Canvas::RenderMode::WorldSpace);
    RectTransform& rect = *label.GetRectTransform();
    rect.SetSizeDelta({2, 1});
    // Puts the label's centre one unit above the target, at (3, 3, 5). With a size of 2 x 1 it
    // reaches from (2, 2.5) to (4, 3.5) at the target's depth.
    rect.SetAnchoredPosition({0, 1});

    // Stays at 1 although this fixture's screen would give a screen canvas 0.5, so sizes are plain
    // world units.
    EXPECT_FLOAT_EQ(label.ScaleFactor(), 1.f);
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    ExpectNear3(corners[0], {2, 2.5f, 5}, "lower-left");
    ExpectNear3(corners[2], {4, 3.5f, 5}, "upper-right");
}

}  // namespace
}  // namespace engine
