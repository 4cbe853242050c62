#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/LevelWatch.h"

namespace bot {

// One line of JSON per level the bot played, for the balance report to add up.
class LevelReport {
public:
    struct Record {
        int level = 0;
        std::string skill;
        std::uint64_t seed = 0;
        // "won", "lost", or "unfinished" (the bot gave up on a level that did not end).
        std::string outcome;
        double seconds = 0.0;
        double moneyStart = 0.0;
        double moneyEnd = 0.0;
        int gun = 0;
        // Power, capacity, fire rate and income bought so far, as the save holds them.
        std::array<double, 4> upgrades{};
        std::vector<LevelWatch::Touch> touches;
        double startClock = 0.0;
        std::optional<LevelWatch::Pedestal> blocker;
    };

    // Starts the file afresh; Ok() tells whether it could be opened.
    explicit LevelReport(const std::string& path);
    bool Ok() const { return out.good(); }
    void Write(const Record& record);

private:
    std::ofstream out;
};

}  // namespace bot
