/*
 * Builds the world that the template tests run in, and lets them make objects, pass frames and
 * read the log. The constructor empties the shared resources and registers the templates before it
 * adds a manager with the data they read. Make then copies a template by name, Frames lets its
 * steps run, and Complaints collects what was logged.
 */
#include "TemplateWorld.h"

#include <memory>

#include "content/templates/TrackTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "game/level/GameManager.h"

namespace content {

using namespace engine;

TemplateWorld::TemplateWorld() {
    Resources::Clear();
    TrackTemplates::Register(kGuns);
    GameObject& object = GameObject::Create("GameManager");
    World::BuildScope scope(world);
    auto& manager = object.AddComponent<GameManager>();
    manager.SetEnabled(false);
    GunData gun;
    gun.dame = 1.f;
    manager.listGunData.push_back(gun);
    for (int i = 0; i < kBulletColours; ++i) {
        manager.listBulletMaterial.push_back(
            std::make_shared<Material>("Bullet" + std::to_string(i)));
    }
}

TemplateWorld::~TemplateWorld() {
    // Runs while world and log still exist, since members are destroyed after this body.
    Resources::Clear();
}

GameObject& TemplateWorld::Make(std::string_view name) {
    const std::shared_ptr<Template> recipe = TrackTemplates::Get(name);
    if (!recipe) {
        ADD_FAILURE() << "no template " << name;
    }
    return recipe->Instantiate();
}

void TemplateWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        world.Step(1.0 / 60.0);
    }
}

std::vector<std::string> TemplateWorld::Complaints() const {
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Warning || line.level == LogLevel::Error) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

}  // namespace content
