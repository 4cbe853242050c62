#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <utility>

#include "app/scenario/Recording.h"

namespace scenario {

// The one way a run's outside input reaches the game: pointer events, queued on the world for
// its next frame, screen sizes, and the settings a script changes. Whatever passes through is also
// written into the recording, when there is one, under the frame it arrived before.
class InputFeed {
public:
    explicit InputFeed(Recording* recording = nullptr) : recording(recording) {}
    // A network state forced during the run ends with it.
    ~InputFeed();
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

    // Called before every frame; notes a screen size that changed since the last one.
    void BeginFrame(int frame);

    void PointerDown(const glm::vec2& screenPx, int pointerId = 0);
    void PointerMove(const glm::vec2& screenPx, int pointerId = 0);
    void PointerUp(const glm::vec2& screenPx, int pointerId = 0);
    void SetScreen(const glm::ivec2& size);
    void Apply(const SetAction& action);
    // Feeds a recorded event again.
    void Replay(const InputEvent& event);

    // Offers pointer events there first; one it takes (true) goes no further and is not
    // recorded: the browser build turns a script's taps into the page's touch events, which
    // come back as a finger's would.
    using PointerRoute = std::function<bool(InputEvent::Kind kind, const glm::vec2& screenPx)>;
    void RouteTo(PointerRoute route) { pointerRoute = std::move(route); }

private:
    void Record(InputEvent event);
    void Pointer(InputEvent::Kind kind, const glm::vec2& screenPx, int pointerId);

    Recording* recording;
    PointerRoute pointerRoute;
    int frame = 0;
    glm::ivec2 recordedScreen{0};
    bool networkForced = false;
};

}  // namespace scenario
