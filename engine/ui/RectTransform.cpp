/*
 * Turns anchors, pivot, size delta and anchored position into a size and a local position, and
 * takes outside moves of the local position back into the anchored one. Sync asks the parent for
 * its rectangle, which syncs the ancestors in turn, adopts such a move, then calls Place. Place
 * records what it wrote and what it laid out against, and the next Sync compares with that record.
 * Setters that can change the rectangle end in Relayout, which carries the result down the
 * subtree.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

int IdOf(const Transform* transform) {
    return transform ? transform->GetInstanceID() : 0;
}

}  // namespace

const glm::vec2& RectTransform::AnchorMin() const {
    return anchorMin;
}

void RectTransform::SetAnchorMin(const glm::vec2& value) {
    // Sync comes before the assignment because a pending outside move must be measured against the
    // old anchors. Relayout places straight from anchoredPosition, so without this the move would
    // be overwritten.
    Sync();
    anchorMin = value;
    Relayout();
}

const glm::vec2& RectTransform::AnchorMax() const {
    return anchorMax;
}

void RectTransform::SetAnchorMax(const glm::vec2& value) {
    Sync();
    anchorMax = value;
    Relayout();
}

const glm::vec2& RectTransform::Pivot() const {
    return pivot;
}

void RectTransform::SetPivot(const glm::vec2& value) {
    Sync();
    pivot = value;
    Relayout();
}

const glm::vec2& RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
    Sync();
    anchoredPosition = value;
    // The rectangle keeps its size, so nothing under it moves relative to it.
    Place(placedParentRect);
}

const glm::vec2& RectTransform::SizeDelta() const {
    return sizeDelta;
}

void RectTransform::SetSizeDelta(const glm::vec2& value) {
    Sync();
    sizeDelta = value;
    Relayout();
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

// OffsetMin syncs first. With size 100, pivot 0.5 and position 0 the offsets are -50 and 50;
// setting -30 shifts by 20, so the size becomes 80 and the position 10, and the upper offset is
// still 10 + 40 = 50.
void RectTransform::SetOffsetMin(const glm::vec2& value) {
    const glm::vec2 shift = value - OffsetMin();
    sizeDelta -= shift;
    anchoredPosition += shift * (1.f - pivot);
    Relayout();
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (1.f - pivot);
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
    const glm::vec2 shift = value - OffsetMax();
    sizeDelta += shift;
    anchoredPosition += shift * pivot;
    Relayout();
}

Rect RectTransform::GetRect() const {
    Sync();
    // In a parent 540 wide, anchors 0 and 1 with a size delta of -40 give a width of 500, and
    // pivot 0.5 puts x at -250.
    const glm::vec2 size = placedParentRect.Size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    sizeDelta[i] = size - placedParentRect.Size()[i] * (anchorMax[i] - anchorMin[i]);
    Relayout();
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
    // GetRect goes before the matrix, since its Sync may still change the local position.
    const Rect rect = GetRect();
    const glm::mat4 toWorld = LocalToWorldMatrix();
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    const glm::vec2 local[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec3(toWorld * glm::vec4(local[i], 0.f, 1.f));
    }
}

Rect RectTransform::ScreenRect() const {
    return ScreenRectOf(GetRect());
}

Rect RectTransform::ScreenRectOf(const Rect& local) const {
    const glm::mat4 toWorld = LocalToWorldMatrix();
    glm::vec2 min(std::numeric_limits<float>::max());
    glm::vec2 max(std::numeric_limits<float>::lowest());
    for (const glm::vec2 corner : {local.Min(), local.Max(), glm::vec2(local.x, local.Max().y),
                                   glm::vec2(local.Max().x, local.y)}) {
        const glm::vec2 at(toWorld * glm::vec4(corner, 0.f, 1.f));
        min = glm::min(min, at);
        max = glm::max(max, at);
    }
    return Rect::MinMax(min, max);
}

glm::vec2 RectTransform::ScreenPointToLocal(const glm::vec2& screenPx) const {
    Sync();
    // The screen point is a ray straight into the screen; meet it with the rectangle's plane,
    // which under a tilted parent is not the plane z = 0 of screen space.
    const glm::mat4 toLocal = WorldToLocalMatrix();
    const glm::vec4 origin = toLocal * glm::vec4(screenPx, 0.f, 1.f);
    // A w of 0 makes this a direction, so translation leaves it alone; the point above has a w of
    // 1.
    const glm::vec4 along = toLocal * glm::vec4(0.f, 0.f, 1.f, 0.f);
    // The ray runs parallel to the plane and has no single meeting point. NaN fails the
    // comparisons in Rect::Contains, so the result counts as outside.
    if (along.z == 0.f) {
        return glm::vec2(std::numeric_limits<float>::quiet_NaN());
    }
    return glm::vec2(origin) - origin.z / along.z * glm::vec2(along);
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPx) const {
    return GetRect().Contains(ScreenPointToLocal(screenPx));
}

// While this is on, each placement overwrites the anchors, size delta and anchored position.
// Turning it off keeps the last fitted values; the earlier ones are not restored.
void RectTransform::SetFitsSafeArea(bool fits) {
    Sync();
    fitsSafeArea = fits;
    Relayout();
}

void RectTransform::ForceUpdate() {
    Sync();
    RelayoutChildren();
}

RectTransform* RectTransform::Of(const GameObject& object) {
    return dynamic_cast<RectTransform*>(&object.GetTransform());
}

void RectTransform::Awake() {
    ForceUpdate();
}

void RectTransform::Sync() const {
    const Rect parentRect = ParentRect();
    const glm::vec2 local(LocalPosition());
    if (local != placedLocal && !DrivingCanvas()) {
        // Moved through the plain Transform: the new local position was meant against the
        // rectangle the element was last placed in, unless it has changed parents since.
        const bool sameParent = placedParentId == IdOf(Parent());
        // Right-anchored in a centred parent 200 wide, the reference is 100, so a local x of 70 is
        // stored as -30. If the parent has meanwhile grown to 300, Place then puts the element at
        // 150 - 30 = 120.
        anchoredPosition = local - AnchorReference(sameParent ? placedParentRect : parentRect);
    }
    const_cast<RectTransform&>(*this).Place(parentRect);
}

void RectTransform::Place(const Rect& parentRect) {
    if (const Canvas* canvas = DrivingCanvas()) {
        PlaceAsScreenRoot(canvas->ScaleFactor());
        return;
    }
    // Must run before the target is computed, which uses the anchors and position it rewrites.
    if (fitsSafeArea) {
        FitToSafeArea();
    }
    const glm::vec2 target = AnchorReference(parentRect) + anchoredPosition;
    const glm::vec3& local = LocalPosition();
    if (local.x != target.x || local.y != target.y) {
        SetLocalPosition({target, local.z});
    }
    placedLocal = target;
    placedParentRect = parentRect;
    placedParentId = IdOf(Parent());
}

void RectTransform::PlaceAsScreenRoot(float scale) {
    // Screen pixels are the canvas's world space: the canvas sits on the screen's centre and
    // its scale turns canvas units into pixels.
    const glm::vec2 screen(Screen::Width(), Screen::Height());
    anchorMin = anchorMax = glm::vec2(0.f);
    pivot = glm::vec2(0.5f);
    // On a 540 x 960 screen with scale 2 the root measures 270 x 480 canvas units and sits at
    // pixel (270, 480).
    sizeDelta = screen / scale;
    anchoredPosition = screen * 0.5f;
    SetLocalPosition({anchoredPosition, 0.f});
    SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    SetLocalScale(glm::vec3(scale));
    placedLocal = anchoredPosition;
    placedParentRect = Rect{};
    placedParentId = IdOf(Parent());
}

void RectTransform::FitToSafeArea() {
    const glm::vec2 screen(Screen::Width(), Screen::Height());
    const Rect safe = Screen::SafeArea();
    // With 96 of 960 pixels kept clear at the top, the upper anchor is 864 / 960 = 0.9.
    anchorMin = safe.Min() / screen;
    anchorMax = safe.Max() / screen;
    sizeDelta = glm::vec2(0.f);
    anchoredPosition = glm::vec2(0.f);
}

void RectTransform::Relayout() {
    Place(ParentRect());
    RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
    for (Transform* child : Children()) {
        // A child with a plain transform ends the descent: rectangles below it lay out against an
        // empty rectangle, so this one's size does not affect them.
        if (auto* rect = dynamic_cast<RectTransform*>(child)) {
            rect->Sync();
            rect->RelayoutChildren();
        }
    }
}

// The pivot picks the point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4, which in a
// parent from -100 to 100 is -20.
glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return parentRect.Min() + parentRect.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Rect RectTransform::ParentRect() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(Parent());
    return parentRect ? parentRect->GetRect() : Rect{};
}

const Canvas* RectTransform::DrivingCanvas() const {
    // A canvas nested under another rectangle is laid out like an ordinary element.
    if (dynamic_cast<const RectTransform*>(Parent())) {
        return nullptr;
    }
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    return canvas && canvas->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay ? canvas
                                                                                       : nullptr;
}

}  // namespace engine
