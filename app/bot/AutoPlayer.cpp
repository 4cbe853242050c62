#include "app/bot/AutoPlayer.h"

#include <algorithm>
#include <cstdio>

#include "app/bot/TrackReader.h"
#include "app/run/PointerFeed.h"
#include "app/scenario/LevelListener.h"
#include "app/scenario/SceneQuery.h"
#include "content/gameui/GameUiNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/core/Prefs.h"
#include "game/level/Character.h"

namespace bot {

namespace {

using content::GameUiNames;
using scenario::SceneQuery;

// Popups animate in; a press a moment after they settle is what a person does too.
constexpr double kTapGap = 0.6;
// A level that has not ended by then will not: the bot gives up rather than spin forever.
constexpr double kLevelLimit = 300.0;
// Finger travel in canvas units (see `Canvas::ScreenScale`) per unit of sideways distance still
// to go, per tick, and the most a finger moves in one tick: steering is measured in those
// units, so the bot plays alike on every screen.
constexpr float kSteerGain = 60.f;
constexpr float kMaxStep = 40.f;
constexpr float kEdge = 30.f;
// Every third won level the player watches the video for the bigger claim.
constexpr int kVideoEvery = 3;

Character* Runner() {
    return engine::World::Current().FindFirstObjectOfType<Character>();
}

bool OnHomeScreen() {
    return SceneQuery::Locate(GameUiNames::tapToStart).point.has_value();
}

}  // namespace

AutoPlayer::AutoPlayer(int levels, app::PointerFeed& input, const scenario::LevelListener& outcomes,
                       Settings settings)
    : levels(levels),
      input(input),
      outcomes(outcomes),
      settings(settings),
      // Its own stream: the game's numbers stay those of the seed whatever the hand draws.
      hand(settings.seed * 0x9E3779B97F4A7C15ull + 1) {}

void AutoPlayer::BeforeTick(int) {
    // Real time, not game time: popups are answered while the game is paused too.
    clock = engine::Time::unscaledTimeAsDouble;
    NoteOutcomes();
    if (tapHeld) {
        input.Up(*tapHeld);
        tapHeld.reset();
        return;
    }
    const Character* runner = Runner();
    if (runner && runner->isPlaying) {
        if (!watching) {
            watch.Begin(clock);
            watching = true;
        }
        watch.Update(clock);
        Steer();
        return;
    }
    ReleaseDrag();
    if (clock < nextTapAt) {
        return;
    }
    if (pendingLine && OnHomeScreen()) {
        std::printf("%s money %.0f\n", pendingLine->c_str(), Prefs::SAVEMONEY());
        // Someone watching a long run sees each level as it ends.
        std::fflush(stdout);
        pendingLine.reset();
        record.moneyEnd = Prefs::SAVEMONEY();
        if (settings.report) {
            settings.report->Write(record);
        }
    }
    const bool video = !videoTried && won > 0 && won % kVideoEvery == 0;
    if (video && TapFirstOf({GameUiNames::claimVideo})) {
        videoTried = true;
        return;
    }
    if (TapFirstOf({"AdCloseButton", GameUiNames::rewardClose, GameUiNames::claim,
                    GameUiNames::specialClose})) {
        return;
    }
    if (played >= levels || !OnHomeScreen()) {
        return;
    }
    if (upgradesThisVisit < kMaxUpgradesPerVisit && TapUpgrade()) {
        ++upgradesThisVisit;
        return;
    }
    if (TapFirstOf({GameUiNames::tapToStart})) {
        levelStart = clock;
        levelNumber = Prefs::SAVELEVEL();
        upgradesThisVisit = 0;
        inLevel = true;
        BeginRecord();
    }
}

bool AutoPlayer::Done(int) const {
    if (played >= levels) {
        return !pendingLine && !tapHeld;
    }
    return inLevel && clock - levelStart > kLevelLimit;
}

std::string AutoPlayer::Summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "Autoplay: won %d of %d levels, final money %.0f", won, played,
                  Prefs::SAVEMONEY());
    return line;
}

void AutoPlayer::NoteOutcomes() {
    const auto& ended = outcomes.Levels();
    while (static_cast<std::size_t>(played) < ended.size()) {
        const bool win =
            ended[static_cast<std::size_t>(played)].outcome == scenario::LevelOutcome::Won;
        ++played;
        won += win ? 1 : 0;
        videoTried = false;
        inLevel = false;
        EndRecord(win);
        char line[128];
        std::snprintf(line, sizeof line, "Level %d: %s in %.1f s,", levelNumber,
                      win ? "won" : "lost", clock - levelStart);
        pendingLine = line;
        // The popups after a level get a moment to come up before the first press.
        nextTapAt = clock + kTapGap;
    }
}

void AutoPlayer::Finish() {
    if (inLevel && settings.report) {
        record.outcome = "unfinished";
        record.seconds = clock - levelStart;
        record.moneyEnd = Prefs::SAVEMONEY();
        record.touches = watch.Touches();
        record.startClock = watch.StartClock();
        settings.report->Write(record);
    }
}

void AutoPlayer::BeginRecord() {
    record = {};
    record.level = levelNumber;
    record.skill = std::string(SkillName(settings.skill));
    record.seed = settings.seed;
    record.moneyStart = Prefs::SAVEMONEY();
    record.gun = Prefs::SAVEGUNID();
    record.upgrades = {Prefs::SAVEPOWER(), Prefs::SAVECAPACITY(), Prefs::SAVEFIRERATE(),
                       Prefs::SAVEINCOME()};
    watching = false;
    hand.BeginLevel();
}

void AutoPlayer::EndRecord(bool win) {
    record.outcome = win ? "won" : "lost";
    record.seconds = clock - levelStart;
    record.touches = watch.Touches();
    record.startClock = watch.StartClock();
    if (!win) {
        record.blocker = watch.Blocker();
    }
}

bool AutoPlayer::TapFirstOf(std::initializer_list<std::string> names) {
    for (const std::string& name : names) {
        if (const auto target = SceneQuery::Locate(name); target.point) {
            input.Down(*target.point);
            tapHeld = target.point;
            nextTapAt = clock + kTapGap;
            return true;
        }
    }
    return false;
}

bool AutoPlayer::TapUpgrade() {
    for (const std::string& name : GameUiNames::upgrade) {
        const engine::GameObject* card = SceneQuery::Find(name);
        const auto* button = card ? card->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsInteractable() && TapFirstOf({name})) {
            return true;
        }
    }
    return false;
}

void AutoPlayer::Steer() {
    if (settings.skill == BotSkill::None) {
        return;
    }
    Character* runner = Runner();
    const glm::vec3 at = runner->GetTransform().Position();
    if (!dragAt) {
        const auto surface = SceneQuery::Locate(GameUiNames::dragSurface);
        if (!surface.point) {
            return;
        }
        dragAt = surface.point;
        input.Down(*dragAt);
        return;
    }
    const bool noisy = settings.skill == BotSkill::Noisy;
    const float wanted = TrackReader::BestX(at.x, at.z);
    const float goal = noisy ? hand.Aim(clock, wanted) : wanted;
    const float step = std::clamp((goal - at.x) * kSteerGain, -kMaxStep, kMaxStep);
    // The finger moves in pixels; the steering is worked out for the canvas's own units.
    dragAt->x += (noisy ? hand.Drag(step) : step) * engine::Canvas::ScreenScale();
    // Near the screen's edge the thumb lifts and presses again in the middle.
    if (dragAt->x < kEdge || dragAt->x > static_cast<float>(engine::Screen::Width()) - kEdge) {
        ReleaseDrag();
        return;
    }
    input.Move(*dragAt);
}

void AutoPlayer::ReleaseDrag() {
    if (dragAt) {
        input.Up(*dragAt);
        dragAt.reset();
    }
}

}  // namespace bot
