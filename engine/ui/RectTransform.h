#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The placement of a UI element: a rectangle laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (equal anchors pin a point, different ones
// stretch an area), the pivot is a fraction of the element's own rectangle, the anchored
// position puts the pivot relative to the anchors' reference point, and the size delta is what
// the element adds to the anchors' area. Offsets are the same layout seen from the edges:
// offsetMin is the lower-left corner relative to the lower-left anchor, offsetMax the
// upper-right corner relative to the upper-right anchor.
//
// The element's local position (the plain Transform's) is kept in step with the anchored
// position in x and y, so code may move it either way: setting the local or world position
// moves the anchored position with it, and a change of any rectangle re-places everything
// under it so that the children's anchored values hold. A rectangle whose parent is not a
// rectangle lays out against an empty rectangle at the parent's origin (its local position is
// its anchored position, its size is its size delta), except the root of a screen-space
// canvas, which the canvas places and sizes itself.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    const glm::vec2& AnchorMin() const;
    void SetAnchorMin(const glm::vec2& value);
    const glm::vec2& AnchorMax() const;
    void SetAnchorMax(const glm::vec2& value);
    const glm::vec2& Pivot() const;
    void SetPivot(const glm::vec2& value);
    const glm::vec2& AnchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& value);
    const glm::vec2& SizeDelta() const;
    void SetSizeDelta(const glm::vec2& value);
    glm::vec2 OffsetMin() const;
    // Moves the lower-left corner only; the upper-right corner stays where it is.
    void SetOffsetMin(const glm::vec2& value);
    glm::vec2 OffsetMax() const;
    // Moves the upper-right corner only; the lower-left corner stays where it is.
    void SetOffsetMax(const glm::vec2& value);

    // The element's rectangle in its own space, relative to its pivot.
    Rect GetRect() const;
    // Gives the rectangle this width or height, keeping the anchors (and the pivot's place).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Lower-left, upper-left, upper-right, lower-right. Under a screen-space canvas world space
    // is screen space: pixels from the lower-left corner of the screen.
    void GetWorldCorners(glm::vec3 (&corners)[4]) const;
    // The screen pixels the rectangle covers (the bounds of its world corners), for an element
    // of a screen-space canvas.
    Rect ScreenRect() const;
    // The same for another rectangle in this one's own space (a graphic's padded hit area).
    Rect ScreenRectOf(const Rect& local) const;
    // The screen point in this rectangle's own space (relative to its pivot), for an element of
    // a screen-space canvas. Rotation and scale are undone; a rectangle scaled to nothing
    // gives a point that no rectangle contains.
    glm::vec2 ScreenPointToLocal(const glm::vec2& screenPx) const;
    bool ContainsScreenPoint(const glm::vec2& screenPx) const;

    // The root of a screen-space canvas, which the canvas places and sizes.
    bool IsPlacedByCanvas() const { return DrivingCanvas() != nullptr; }

    // An element whose parent covers the screen (a canvas's root, a full-screen layer) can be
    // kept to the screen's safe area: its anchors follow Screen::SafeArea and it fills them,
    // so what is placed inside keeps clear of a notch or a home bar.
    bool FitsSafeArea() const { return fitsSafeArea; }
    void SetFitsSafeArea(bool fits);

    // Lays out this rectangle and everything under it now, for changes the rectangles could
    // not see coming (a re-parented subtree, a new screen size).
    void ForceUpdate();

    // The rectangle of an object, or nullptr when it carries a plain transform.
    static RectTransform* Of(const GameObject& object);

protected:
    // Places the new element at once, so that the plain Transform is right from the start.
    void Awake() override;

private:
    // Brings the cached layout up to date: adopts a move of the local position made through
    // the plain Transform, then places the element against its parent's current rectangle.
    // The layout is a cache of values the element already has, hence const.
    void Sync() const;
    void Place(const Rect& parentRect);
    void PlaceAsScreenRoot(float scale);
    void FitToSafeArea();
    // Places this element after a change of its own values and re-places its subtree.
    void Relayout();
    void RelayoutChildren();
    glm::vec2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRect() const;
    // The screen-space canvas that owns this rectangle's placement, if any.
    const Canvas* DrivingCanvas() const;

    mutable glm::vec2 anchoredPosition{0.f};
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.f};
    bool fitsSafeArea = false;
    // What the last layout wrote into the local position and what it laid out against; a
    // local position that differs was set from outside.
    mutable glm::vec2 placedLocal{0.f};
    mutable Rect placedParentRect;
    mutable int placedParentId = -1;
};

}  // namespace engine
