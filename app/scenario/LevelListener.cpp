/*
 * Keeps a list of finished levels, adding an entry with frame, unscaled time and outcome at each
 * CompleteGame notice. The constructor needs a current world, whose address the destructor later
 * compares.
 */
#include "app/scenario/LevelListener.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/core/ObserverKey.h"

namespace scenario {

LevelListener::LevelListener() : world(&engine::World::Current()) {
    Observer::Instance().AddObserver(
        ObserverKey::CompleteGame,
        Observer::CallBackObserver(this, &LevelListener::OnCompleteGame));
}

LevelListener::~LevelListener() {
    // HasCurrent is asked before Current is used. If the world is gone or another is current,
    // removal is skipped, since the registration was made under the remembered world.
    if (engine::World::HasCurrent() && &engine::World::Current() == world) {
        Observer::Instance().RemoveObserver(
            ObserverKey::CompleteGame,
            Observer::CallBackObserver(this, &LevelListener::OnCompleteGame));
    }
}

LevelOutcome LevelListener::LastOutcome() const {
    // back() needs a non-empty list, so None stands for no level finished yet.
    return levels.empty() ? LevelOutcome::None : levels.back().outcome;
}

std::string_view LevelListener::OutcomeName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Won:
            return "won";
        case LevelOutcome::Lost:
            return "lost";
        default:
            return "none";
    }
}

void LevelListener::OnCompleteGame(ObserverData data) {
    // The hub's payload is true for a level won at the reward; false, or nothing, is a loss.
    const bool won = data && std::holds_alternative<bool>(*data) && std::get<bool>(*data);
    levels.push_back({engine::Time::frameCount, engine::Time::unscaledTimeAsDouble,
                      won ? LevelOutcome::Won : LevelOutcome::Lost});
}

}  // namespace scenario
