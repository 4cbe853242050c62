#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class PedestalTarget;
class Saw;

namespace bot {

// Follows one level from the bot's seat, for the balance report: what the track held at the
// start, what touched the runner on the way, and what stood in its way when the level ended.
class LevelWatch {
public:
    struct Pedestal {
        // Rows counted from the start of the track, 1-based, and how many the level has.
        int row = 0;
        int rows = 0;
        float x = 0.f;
        float count = 0.f;
        float left = 0.f;
    };
    struct Touch {
        std::string type;
        float z = 0.f;
        double clock = 0.0;
    };

    // The track is built: notes the pedestals' strength and the saws.
    void Begin(double clock);
    // Every tick of the level: notes saw touches.
    void Update(double clock);
    // The pedestal the runner ran into (the nearest standing one), once the level is lost.
    std::optional<Pedestal> Blocker() const;

    const std::vector<Touch>& Touches() const { return touches; }
    double StartClock() const { return start; }

private:
    struct WatchedPedestal {
        engine::Ref<PedestalTarget> target;
        float count = 0.f;
        int row = 0;
    };
    struct WatchedSaw {
        engine::Ref<Saw> saw;
        int remain = 0;
    };

    std::vector<WatchedPedestal> pedestals;
    std::vector<WatchedSaw> saws;
    std::vector<Touch> touches;
    int rows = 0;
    double start = 0.0;
};

}  // namespace bot
