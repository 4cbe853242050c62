#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "game/core/StringConst.h"
#include "tests/game/GameUiTestScene.h"

// The screens' tests: a sound manager that knows only the click sound.
class ScreensTestScene : public GameUiTestScene {
protected:
    ScreensTestScene() : GameUiTestScene({StringConst::SOUND_CLICK}) {}

    engine::Text& MakeText(const std::string& name) {
        return MakeRect(name).GetGameObject().AddComponent<engine::Text>();
    }

    int ClickSounds() { return SoundsPlayed(StringConst::SOUND_CLICK); }
};
