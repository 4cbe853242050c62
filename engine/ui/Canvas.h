#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Graphic;
class RectTransform;

// The root of a tree of UI elements; its object needs a RectTransform.
//
// A screen-space canvas covers the screen: it is laid out for a reference resolution of
// 1080 x 1920 and expands to the screen's shape, so its rectangle is never narrower than 1080
// units nor lower than 1920: a tall phone gets a taller canvas, 1080 wide, a wide window a
// wider one, 1920 high. Elements anchored to an edge follow that edge; centred ones stay in
// the middle. It places and sizes its own rectangle (it belongs at the root of the scene). A
// world-space canvas is a rectangle in world units under any 3D transform, for labels on objects of
// the track; it takes no pointer input.
//
// Draw order: canvases of one mode by sortingOrder, equal orders in creation order; within a
// canvas parents before children and later siblings above earlier ones. A canvas inside
// another is part of the outer one and draws in its place in the tree.
class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    static constexpr float referenceWidth = 1080.f;
    static constexpr float referenceHeight = 1920.f;

    explicit Canvas(RenderMode mode = RenderMode::ScreenSpaceOverlay) : renderMode(mode) {}

    int sortingOrder = 0;

    RenderMode GetRenderMode() const { return renderMode; }
    // A screen-space root turned into a world-space canvas starts from a fresh rectangle: at
    // its parent's origin, unscaled, 100 x 100 units.
    void SetRenderMode(RenderMode mode);
    // Screen pixels per canvas unit for a screen-space canvas, 1 in world space.
    float ScaleFactor() const;
    // Screen pixels per canvas unit of a screen-space canvas on the current screen: distances
    // measured in those units mean the same on every screen.
    static float ScreenScale();
    // Not inside another canvas.
    bool IsRootCanvas() const;
    RectTransform* GetRectTransform() const;

    // The graphics this canvas draws, bottom first: those switched on, on active objects with
    // a RectTransform.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    // The current world's root canvases of `mode` that are active and switched on, bottom
    // first.
    static std::vector<Canvas*> RootCanvases(RenderMode mode);

protected:
    void Awake() override;

private:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
};

}  // namespace engine
