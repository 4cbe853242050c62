#pragma once

#include <glm/vec2.hpp>

#include "app/run/PointerFeed.h"
#include "app/scenario/Recording.h"

namespace scenario {

// What a run's input is besides the pointer: screen sizes and the settings a script changes.
// It hears the run's pointer feed too, and writes whatever passes, when there is a recording,
// under the tick it arrived before.
class InputFeed {
public:
    explicit InputFeed(app::PointerFeed& pointers, Recording* recording = nullptr);
    // A network state forced during the run ends with it.
    ~InputFeed();
    InputFeed(const InputFeed&) = delete;
    InputFeed& operator=(const InputFeed&) = delete;

    // Called before every tick with the number of ticks run; notes a screen size that changed
    // since the last one.
    void BeginTick(int tick);

    app::PointerFeed& Pointers() { return pointers; }
    void SetScreen(const glm::ivec2& size);
    void Apply(const SetAction& action);
    // Feeds a recorded event again.
    void Replay(const InputEvent& event);

private:
    void Record(InputEvent event);
    void Pointer(const engine::PointerInput& input);

    app::PointerFeed& pointers;
    Recording* recording;
    int tick = 0;
    glm::ivec2 recordedScreen{0};
    bool networkForced = false;
};

}  // namespace scenario
