/*
 * Gives the UI tests a common starting point: a fixture that prepares screen and sprites, builds
 * the UI on request, steps the world and measures rectangles, plus a helper that reports wiring
 * gaps by name. Build has to come first, as Ui and the outputs in built depend on it. The static
 * state changed in the constructor is reset in the destructor, so tests do not affect each other
 * through it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/gameui/GameUiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/LogCapture.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "game/level/GameManager.h"
#include "game/screens/UIManager.h"

// A fresh world on a 1080 x 1920 screen with the sprites the screen looks up registered, and
// a game manager holding a small gun catalogue; the UI is built by each test.
class GameUiTestScene : public testing::Test {
protected:
    // The constructor and the destructor both walk this list, so a name added here is registered
    // and removed again without further changes.
    static inline const std::vector<std::string> kSpriteNames = {"toggle_on",
                                                                 "toggle_off",
                                                                 "upgrade_power",
                                                                 "upgrade_capacity",
                                                                 "upgrade_firerate",
                                                                 "upgrade_income",
                                                                 "money",
                                                                 "ticket",
                                                                 "video",
                                                                 "lock"};

    GameUiTestScene() {
        engine::Log::SetConsoleEnabled(false);
        engine::Screen::SetSize(1080, 1920);
        for (const std::string& name : kSpriteNames) {
            engine::Resources::Register<engine::Sprite>(
                "Textures/" + name, std::make_shared<engine::Sprite>(name, glm::vec2(8.f)));
        }
    }
    // Registering null replaces each sprite's entry. This body runs before the members are
    // destroyed, so the world still exists at this point.
    ~GameUiTestScene() override {
        for (const std::string& name : kSpriteNames) {
            engine::Resources::Register<engine::Sprite>("Textures/" + name, nullptr);
        }
        engine::Screen::SetSafeInsets(0.f, 0.f, 0.f, 0.f);
        engine::Screen::SetSize(540, 960);
        engine::Log::SetConsoleEnabled(true);
    }

    content::GameUiBuilder::Outputs Build(int guns = 4, bool showDebugButtons = false) {
        GameManager& manager =
            engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        // The ids count up from 0 and dame from 1, so four guns get 1, 2, 3 and 4. The catalogue
        // is filled before the UI is built from the manager.
        for (int id = 0; id < guns; ++id) {
            GunData gun;
            gun.id = id;
            gun.dame = 1.f + id;
            manager.listGunData.push_back(gun);
        }
        built = content::GameUiBuilder::Build({&manager, showDebugButtons});
        return built;
    }

    UIManager& Ui() { return *built.uiManager; }
    void Frames(int count = 2) {
        for (int i = 0; i < count; ++i) {
            world.Step(1 / 60.);
        }
    }

    // The object must have a RectTransform, as the result is dereferenced unchecked.
    static engine::RectTransform& RectOf(const engine::Component& component) {
        return *engine::RectTransform::Of(component.GetGameObject());
    }

    engine::World world;
    engine::LogCapture log;
    content::GameUiBuilder::Outputs built;
};

// A list of named checks, reported one by one so a failure names the missing field.
using Wiring = std::vector<std::pair<std::string, bool>>;

// The caller works out the bools beforehand, so any guard against null belongs in the table's own
// expressions.
inline void ExpectWired(const std::string& owner, const Wiring& fields) {
    for (const auto& [field, wired] : fields) {
        EXPECT_TRUE(wired) << owner << "." << field << " is not wired";
    }
}
