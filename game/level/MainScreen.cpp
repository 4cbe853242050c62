#include "game/level/MainScreen.h"

#include "engine/core/Behaviour.h"

namespace {

// Held through its component, so a main screen whose world went away reads as none.
engine::Ref<engine::Behaviour>& RecordedMainScreen() {
    static engine::Ref<engine::Behaviour> record;
    return record;
}

}  // namespace

MainScreen* MainScreen::Current() {
    return dynamic_cast<MainScreen*>(RecordedMainScreen().Get());
}

void MainScreen::Record(engine::Behaviour& self) {
    RecordedMainScreen() = &self;
}
