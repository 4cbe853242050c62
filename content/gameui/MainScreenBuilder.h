#pragma once

namespace engine {
class Transform;
}

class ButtonMove;
class UIManager;

namespace content {

// The main screen around the popups: below them the drag surface, the in-game layer (counters,
// level label, settings button, capacity bar, spending effect) and the home screen with tap to
// start and the shop and double-gun buttons; above them the coin flight and the debug buttons.
class MainScreenBuilder {
public:
    struct Parts {
        // The home screen's layer: the upgrades go on it.
        engine::Transform* home;
        ButtonMove* dragSurface;
    };

    // Everything drawn under the popups, wired into `ui`.
    static Parts Build(engine::Transform& canvas, UIManager& ui);
    // The debug buttons, under the popups and their dim layer, so a popup covers them as it
    // covers the screen. They always exist (the main screen binds them when it starts) and
    // are shown only with `showDebugButtons`.
    static void BuildDebugButtons(engine::Transform& canvas, UIManager& ui, bool showDebugButtons);
    // Everything drawn over the popups: the coins flying to the counters.
    static void BuildOverlay(engine::Transform& canvas, UIManager& ui);

private:
    static void BuildTopBar(engine::Transform& layer, UIManager& ui);
    static void BuildCapacityBar(engine::Transform& layer, UIManager& ui);
    static void BuildDecreaseEffect(engine::Transform& layer, UIManager& ui);
    static engine::Transform& BuildHome(engine::Transform& layer, UIManager& ui);
    static void BuildTapToStart(engine::Transform& home, UIManager& ui);
    static void BuildSideButtons(engine::Transform& home, UIManager& ui);
};

}  // namespace content
