#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::uitest {

inline void ExpectNear(const glm::vec2& actual, const glm::vec2& expected,
                       const std::string& what = {}) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-3f)))
        << what << ": (" << actual.x << ", " << actual.y << ") vs (" << expected.x << ", "
        << expected.y << ")";
}

inline void ExpectNear(const Rect& actual, const Rect& expected, const std::string& what = {}) {
    ExpectNear(actual.Min(), expected.Min(), what + " min");
    ExpectNear(actual.Size(), expected.Size(), what + " size");
}

// A world with a screen of a chosen size (1080 x 1920 makes canvas units screen pixels) and a
// helper to make screen-space canvases. Restores the default screen, without insets, afterwards.
class UiTestScene : public ::testing::Test {
protected:
    explicit UiTestScene(int screenWidth = 1080, int screenHeight = 1920) {
        Screen::SetSize(screenWidth, screenHeight);
    }
    ~UiTestScene() override {
        Screen::SetSafeInsets(0, 0, 0, 0);
        Screen::SetSize(540, 960);
    }

    static RectTransform& MakeRect(const std::string& name, Transform* parent) {
        return *RectTransform::Of(GameObject::CreateWith<RectTransform>(name, parent));
    }

    static Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Canvas& canvas = MakeRect(name, nullptr).GetGameObject().AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A rectangle pinned to its parent's lower-left corner, centred on `center`: on a root
    // canvas at scale 1 that centre is in screen pixels.
    static RectTransform& MakeBox(const std::string& name, Transform& parent,
                                  const glm::vec2& center, const glm::vec2& size) {
        RectTransform& rect = MakeRect(name, &parent);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        return rect;
    }

    World world;
};

}  // namespace engine::uitest
