#include "backend/render/OverlaySpot.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace backend {

namespace {

// Of the screen's area: a control larger than this is a background that takes taps.
constexpr float kBackgroundShare = 0.5f;
// From the bottom, as shares of the screen's height, in the order they are tried: first the
// bottom edge, where the game keeps its banner strip, then a little below the middle, where a
// portrait game leaves the road, then down and up from there.
constexpr float kPlaces[] = {0.f,   0.40f, 0.34f, 0.28f, 0.22f, 0.16f, 0.10f, 0.46f,
                             0.52f, 0.58f, 0.64f, 0.70f, 0.76f, 0.82f, 0.88f};
constexpr float kMargin = 8.f;

engine::Rect ScreenHitArea(const engine::Graphic& graphic) {
    return graphic.GetRectTransform()->ScreenRectOf(graphic.RaycastRect());
}

// A press at the middle of the button's area reaches it: it is not under a popup's scrim.
bool Reachable(const engine::Graphic& graphic, const engine::Rect& area,
               const engine::EventSystem* events) {
    if (!events) {
        return true;
    }
    const engine::Graphic* hit = events->Raycast(area.Center());
    return hit && hit->GetGameObject().GetComponentInParent<engine::Button>() ==
                      graphic.GetGameObject().GetComponentInParent<engine::Button>();
}

bool Meets(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

std::vector<engine::Rect> OverlaySpot::Controls() {
    std::vector<engine::Graphic*> graphics;
    for (const engine::Canvas* canvas :
         engine::Canvas::RootCanvases(engine::Canvas::RenderMode::ScreenSpaceOverlay)) {
        canvas->CollectGraphics(graphics);
    }
    const float background = kBackgroundShare * static_cast<float>(engine::Screen::Width()) *
                             static_cast<float>(engine::Screen::Height());
    const engine::EventSystem* events =
        engine::World::HasCurrent() ? engine::World::Current().FindModule<engine::EventSystem>()
                                    : nullptr;
    std::vector<engine::Rect> controls;
    for (const engine::Graphic* graphic : graphics) {
        if (!graphic->raycastTarget ||
            !graphic->GetGameObject().GetComponentInParent<engine::Button>()) {
            continue;
        }
        const engine::Rect area = ScreenHitArea(*graphic);
        if (area.width * area.height < background && Reachable(*graphic, area, events)) {
            controls.push_back(area);
        }
    }
    return controls;
}

glm::vec2 OverlaySpot::Find(glm::vec2 size, glm::vec2 screen,
                            const std::vector<engine::Rect>& controls) {
    const float right = std::max(kMargin, screen.x - size.x - kMargin);
    for (const float x : {kMargin, right}) {
        for (const float share : kPlaces) {
            const engine::Rect panel{x, std::max(kMargin, share * screen.y), size.x, size.y};
            const bool clear = std::none_of(controls.begin(), controls.end(),
                                            [&](const engine::Rect& c) { return Meets(c, panel); });
            if (clear) {
                return panel.Min();
            }
        }
    }
    return {kMargin, kMargin};
}

}  // namespace backend
