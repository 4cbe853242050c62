#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/bot/BotSkill.h"
#include "app/bot/HumanHand.h"
#include "app/bot/LevelReport.h"
#include "app/bot/LevelWatch.h"
#include "app/scenario/FrameDriver.h"

namespace app {
class PointerFeed;
}  // namespace app
namespace scenario {
class LevelListener;
}  // namespace scenario

namespace bot {

// Plays the game the way a person would, only through the pointer: answers popups, buys the
// upgrades it can afford, starts a level and steers with a held drag toward helpful gates and
// away from saws and harmful ones. Stops once it has played the number of levels it was given.
class AutoPlayer : public scenario::FrameDriver {
public:
    struct Settings {
        BotSkill skill = BotSkill::Best;
        // Draws the noisy skill's errors; the run's seed, so one seed replays one player.
        std::uint64_t seed = 1;
        // Gets a line per level when set.
        LevelReport* report = nullptr;
    };

    AutoPlayer(int levels, app::PointerFeed& input, const scenario::LevelListener& outcomes,
               Settings settings);

    void BeforeTick(int tick) override;
    bool Done(int tick) const override;

    int Played() const { return played; }
    int Won() const { return won; }
    // "Autoplay: won 3 of 4 levels, money 120"
    std::string Summary() const;
    // The run is over: a level the bot gave up on goes into the report as unfinished.
    void Finish();

private:
    void NoteOutcomes();
    // Presses the first tappable name of the list; true when a finger went down.
    bool TapFirstOf(std::initializer_list<std::string> names);
    bool TapUpgrade();
    void Steer();
    void ReleaseDrag();
    void BeginRecord();
    void EndRecord(bool win);

    int levels;
    app::PointerFeed& input;
    const scenario::LevelListener& outcomes;
    int played = 0;
    int won = 0;
    double clock = 0.0;
    double levelStart = 0.0;
    // Taps are spaced out so that every popup has shown its buttons before the next press.
    double nextTapAt = 0.0;
    std::optional<glm::vec2> tapHeld;
    std::optional<glm::vec2> dragAt;
    bool inLevel = false;
    bool videoTried = false;
    int levelNumber = 0;
    int upgradesThisVisit = 0;
    static constexpr int kMaxUpgradesPerVisit = 12;
    // A level's line waits for the popups to be answered, so that its money includes the claim.
    std::optional<std::string> pendingLine;
    Settings settings;
    HumanHand hand;
    LevelWatch watch;
    bool watching = false;
    // The level being played, or played and waiting for its claim to be paid.
    LevelReport::Record record;
};

}  // namespace bot
