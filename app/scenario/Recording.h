#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/Script.h"

namespace scenario {

// One thing that reached the game from outside between two ticks.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Screen, Set };

    // The number of ticks run before it arrived: the tick that delivers it.
    int tick = 0;
    Kind kind = Kind::PointerDown;
    // Pointer events: screen pixels from the lower-left corner.
    glm::vec2 position{0.f};
    int pointerId = 0;
    // Screen events: the new size in pixels.
    glm::ivec2 size{0};
    // Set events.
    std::optional<SetAction> set;
};

// Everything a run's outcome depends on besides the code: where it starts, its seed and its
// input by tick. Replaying it runs the same ticks with the same input, at the display rate it
// had (its frame deltas) or at any other: the game moves in ticks, so it plays alike.
struct Recording {
    std::string scene;
    std::uint64_t seed = 1;
    // Empty: the run had real frame times, kept one per frame in frameDeltas.
    std::optional<double> fixedDt;
    std::vector<double> frameDeltas;
    int frames = 0;
    // Ticks run; a replay ends after as many.
    int ticks = 0;
    // The desktop's ad overlay was on screen (it takes taps and plays the ad viewer).
    bool adOverlay = false;
    std::vector<InputEvent> events;

    double FrameDelta(int frame) const;

    // False, with a log line, when the file cannot be written.
    bool Save(const std::filesystem::path& file) const;

    // Nothing, and the reason in `error`, when the file cannot be read or is not a recording.
    static std::optional<Recording> Load(const std::filesystem::path& file, std::string& error);
    // The same for a recording's text: every field is checked for its kind and range, and the
    // first fault is named with its event and field.
    static std::optional<Recording> Parse(std::string_view text, std::string& error);
};

}  // namespace scenario
