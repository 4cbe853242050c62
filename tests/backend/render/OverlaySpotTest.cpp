#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/render/OverlaySpot.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace backend {
namespace {

using engine::Rect;

// A 540 x 960 screen and a 200 x 60 panel: the first place is the bottom-left corner, the next
// the left edge at 384 up.
TEST(OverlaySpotTest, ThePanelTakesTheFirstPlaceThatMeetsNoControl) {
    const glm::vec2 screen(540, 960);
    const glm::vec2 panel(200, 60);
    const Rect leftStrip{0, 0, 220, 960};
    const Rect bottomRow{0, 0, 540, 100};
    const struct {
        const char* what;
        std::vector<Rect> controls;
        glm::vec2 expected;
    } cases[] = {
        {"nothing to avoid", {}, {8, 8}},
        {"a control elsewhere", {{300, 384, 100, 100}}, {8, 8}},
        {"a button in the corner", {bottomRow}, {8, 384}},
        {"and one over the next place", {bottomRow, {0, 400, 120, 120}}, {8, 326.4f}},
        {"the left edge taken", {leftStrip}, {332, 8}},
        {"everything taken: the bottom-left corner", {{0, 0, 540, 960}}, {8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 corner = OverlaySpot::Find(panel, screen, c.controls);
        EXPECT_NEAR(corner.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(corner.y, c.expected.y, 1e-3f);
    }
}

// What counts as a control: shown buttons a press can reach, by their hit area (padding
// included); not pictures, hidden buttons, a tap-anywhere background or a button under a
// popup's scrim.
TEST(OverlaySpotTest, ControlsAreTheShownButtonsHitAreas) {
    engine::World world;
    // The game's event system, which tells what a press reaches.
    engine::EventSystem::Current();
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject& root = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    root.AddComponent<engine::Canvas>();
    const auto box = [&root](const std::string& name, glm::vec2 centre, glm::vec2 size,
                             bool button) -> engine::Image& {
        engine::GameObject& object =
            engine::GameObject::CreateWith<engine::RectTransform>(name, &root.GetTransform());
        engine::RectTransform& rect = *engine::RectTransform::Of(object);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        engine::Image& image = object.AddComponent<engine::Image>();
        if (button) {
            object.AddComponent<engine::Button>();
        }
        return image;
    };
    box("Background", {540, 960}, {1080, 1920}, true);
    box("Small", {100, 100}, {80, 40}, true).raycastPadding = {-20, -40, -20, -40};
    box("Picture", {500, 500}, {100, 100}, false);
    box("Hidden", {700, 700}, {100, 100}, true).GetGameObject().SetActive(false);
    box("Covered", {900, 1500}, {100, 100}, true);
    box("Scrim", {900, 1500}, {300, 300}, false);
    const std::vector<Rect> controls = OverlaySpot::Controls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0], (Rect{40, 40, 120, 120}));
    engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace backend
