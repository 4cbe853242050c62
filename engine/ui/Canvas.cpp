/*
 * Switches a canvas between screen and world placement, works out the screen scale, and lists what
 * has to be drawn, bottom first. RootCanvases picks and orders the outermost canvases of one mode,
 * and CollectGraphics then walks the tree under one of them. Nothing is cached, so each call
 * reflects the scene as it stands.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

void CollectUnder(const Transform& node, std::vector<Graphic*>& out) {
    const GameObject& object = node.GetGameObject();
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->IsAlive() && graphic->IsActiveAndEnabled() &&
            graphic->GetRectTransform()) {
            out.push_back(graphic);
        }
    }
    for (const Transform* child : node.Children()) {
        CollectUnder(*child, out);
    }
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    RectTransform* rect = GetRectTransform();
    // Read before the mode changes, since the comparison below needs the placement under the old
    // mode.
    const bool wasPlacedOnScreen = rect && rect->IsPlacedByCanvas();
    renderMode = mode;
    if (!rect) {
        return;
    }
    if (wasPlacedOnScreen && !rect->IsPlacedByCanvas()) {
        // What the screen placement left behind (screen-centre position, pixel scale) means
        // nothing in world units.
        rect->SetLocalPosition(glm::vec3(0.f));
        rect->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        rect->SetLocalScale(glm::vec3(1.f));
        rect->SetAnchorMin(glm::vec2(0.5f));
        rect->SetAnchorMax(glm::vec2(0.5f));
        rect->SetPivot(glm::vec2(0.5f));
        rect->SetSizeDelta(glm::vec2(100.f));
    }
    rect->ForceUpdate();
}

float Canvas::ScaleFactor() const {
    return renderMode == RenderMode::ScreenSpaceOverlay ? ScreenScale() : 1.f;
}

float Canvas::ScreenScale() {
    // The smaller ratio wins so that the reference area always fits: 1920 x 1080 pixels gives
    // min(1.78, 0.5625) = 0.5625, a canvas about 3413 x 1920 units.
    return std::min(static_cast<float>(Screen::Width()) / referenceWidth,
                    static_cast<float>(Screen::Height()) / referenceHeight);
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    // Starting at the parent keeps this canvas itself out of the search.
    return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
}

RectTransform* Canvas::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    CollectUnder(GetTransform(), out);
}

std::vector<Canvas*> Canvas::RootCanvases(RenderMode mode) {
    std::vector<Canvas*> canvases;
    for (const auto& object : World::Current().Objects()) {
        auto* canvas = object->IsAlive() ? object->GetComponent<Canvas>() : nullptr;
        // Nested canvases are skipped because the outer canvas's walk already collects their
        // graphics; listing them too would yield those graphics twice.
        if (canvas && canvas->renderMode == mode && canvas->IsActiveAndEnabled() &&
            canvas->IsRootCanvas()) {
            canvases.push_back(canvas);
        }
    }
    // Stable, so canvases with equal sortingOrder keep the order of the world's object list.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void Canvas::Awake() {
    if (!GetRectTransform()) {
        Log::Error("Canvas on '" + GetGameObject().Name() +
                   "' needs a RectTransform; it lays out and draws nothing");
        return;
    }
    GetRectTransform()->ForceUpdate();
}

}  // namespace engine
