#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/data/Catalog.h"
#include "content/models/GunModelBuilder.h"
#include "content/player/WorldBuilder.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "game/core/Prefs.h"

namespace player_test {

using namespace engine;

// The shipped templates, registered for one test and forgotten after it.
class RegisteredTemplates {
public:
    RegisteredTemplates() {
        Resources::Clear();
        content::TrackTemplates::Register(content::GunModelBuilder::kModelCount);
    }
    ~RegisteredTemplates() { Resources::Clear(); }
    RegisteredTemplates(const RegisteredTemplates&) = delete;
    RegisteredTemplates& operator=(const RegisteredTemplates&) = delete;
};

// A catalogue of the models' size: every gun with a skin of its own colour.
inline content::Catalog TestCatalog() {
    content::Catalog catalog;
    for (int id = 0; id < content::GunModelBuilder::kModelCount; ++id) {
        content::Catalog::Gun gun;
        gun.record = {id, nullptr, 1.f + id, 5, 2.f, 4.f, 10.f};
        catalog.guns.push_back(gun);
        content::Catalog::Skin skin;
        skin.record.id = id;
        skin.record.gunId = id;
        skin.material = {"Test/skin_" + std::to_string(id), {0.1f * id, 0.5f, 0.9f, 1.f}};
        catalog.skins.push_back(skin);
    }
    content::Catalog::Accessory glove;
    glove.record.id = 0;
    glove.material = {"Test/glove_0", {0.9f, 0.1f, 0.1f, 1.f}};
    catalog.gloves.push_back(glove);
    catalog.bulletColours = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}};
    return catalog;
}

// The world side of the game scene, loaded as the game loads its scenes, with the saved gun.
class PlayerScene {
public:
    explicit PlayerScene(int gunId = 0, int skin = 0, int glove = -1) {
        Prefs::SAVEGUNID(gunId);
        Prefs::SET_SKIN_(gunId, skin);
        Prefs::SAVEGLOVEID(glove);
        world.Scenes().RegisterScene(
            "PlayerTest", [this](Scene&) { parts = content::WorldBuilder::Build(TestCatalog()); });
        world.Scenes().LoadScene("PlayerTest");
        // The load happens at the end of the first frame, the start steps in the second.
        world.Step(kFrame);
        world.Step(kFrame);
    }

    static constexpr double kFrame = 1.0 / 60.0;
    RegisteredTemplates templates;
    World world;
    content::WorldBuilder::Parts parts;
};

}  // namespace player_test
