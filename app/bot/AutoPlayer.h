#pragma once

#include <glm/vec2.hpp>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/scenario/FrameDriver.h"

namespace scenario {
class InputFeed;
class LevelListener;
}  // namespace scenario

namespace bot {

// Plays the game the way a person would, only through the pointer: answers popups, buys the
// upgrades it can afford, starts a level and steers with a held drag toward helpful gates and
// away from saws and harmful ones. Stops once it has played the number of levels it was given.
class AutoPlayer : public scenario::FrameDriver {
public:
    AutoPlayer(int levels, scenario::InputFeed& input, const scenario::LevelListener& outcomes);

    void BeforeFrame(int frame) override;
    bool Done(int frame) const override;

    int Played() const { return played; }
    int Won() const { return won; }
    // "Autoplay: won 3 of 4 levels, money 120"
    std::string Summary() const;

private:
    void NoteOutcomes();
    // Presses the first tappable name of the list; true when a finger went down.
    bool TapFirstOf(std::initializer_list<std::string> names);
    bool TapUpgrade();
    void Steer();
    void ReleaseDrag();

    int levels;
    scenario::InputFeed& input;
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
};

}  // namespace bot
