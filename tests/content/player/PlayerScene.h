#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/data/Catalog.h"
#include "content/player/GunModelBuilder.h"
#include "content/player/PrefabPaths.h"
#include "content/player/WorldBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Prefs.h"
#include "game/track/Crusher.h"
#include "game/track/Piece.h"
#include "game/track/SlideRay.h"
#include "game/track/SlideRayObject.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletDecal.h"
#include "game/weapons/BulletInGun.h"

namespace player_test {

using namespace engine;

// Plain templates under the paths the builders look up, just enough for the pieces to work:
// what the builders do with a template is under test here, not how the template looks.
class FixtureTemplates {
public:
    FixtureTemplates() {
        Put(content::PrefabPaths::bullet, [](Transform* parent) -> GameObject& {
            GameObject& root = GameObject::Create("Bullet", parent);
            root.SetLayer(Layers::Bullet);
            Bullet& bullet = root.AddComponent<Bullet>();
            bullet.meshRenderer = root.AddComponent<MeshRenderer>(Mesh::Capsule(), nullptr);
            root.AddComponent<BoxCollider>(glm::vec3(0.2f, 0.08f, 0.08f)).isTrigger = true;
            return root;
        });
        Put(content::PrefabPaths::cartridge,
            [](Transform* parent) -> GameObject& { return Cartridge(parent, 0).GetGameObject(); });
        Put(content::PrefabPaths::bulletDecal, [](Transform* parent) -> GameObject& {
            GameObject& root = GameObject::Create("BulletDecal", parent);
            root.AddComponent<BulletDecal>();
            return root;
        });
        Put(content::PrefabPaths::piece, [](Transform* parent) -> GameObject& {
            GameObject& root = GameObject::Create("Piece", parent);
            root.AddComponent<MeshRenderer>(Mesh::Cube(), nullptr);
            root.AddComponent<Piece>();
            return root;
        });
        Put(content::PrefabPaths::slideRay, [](Transform* parent) -> GameObject& {
            GameObject& root = GameObject::Create("SlideRay", parent);
            SlideRay& ray = root.AddComponent<SlideRay>();
            GameObject& belt = GameObject::Create("Belt", &root.GetTransform());
            belt.GetTransform().SetLocalPosition({0.f, 0.05f, 16.f});
            belt.AddComponent<BoxCollider>(glm::vec3(0.7f, 0.1f, 40.f));
            belt.AddComponent<SlideRayObject>().ray = ray;
            return root;
        });
        Put(content::PrefabPaths::crusher, [](Transform* parent) -> GameObject& {
            GameObject& root = GameObject::Create("Crusher", parent);
            root.AddComponent<BoxCollider>(glm::vec3(0.9f, 0.8f, 1.f)).isTrigger = true;
            root.AddComponent<Crusher>();
            return root;
        });
    }

    ~FixtureTemplates() {
        for (const std::string& path : paths) {
            Resources::Register<Template>(path, nullptr);
        }
    }

private:
    // A chamber with its chain of two hidden child cartridges.
    static BulletInGun& Cartridge(Transform* parent, int level) {
        GameObject& root = GameObject::Create("BulletInGun", parent);
        root.AddComponent<MeshRenderer>(Mesh::Cylinder(), nullptr);
        BulletInGun& cartridge = root.AddComponent<BulletInGun>();
        if (level < 2) {
            BulletInGun& child = Cartridge(&root.GetTransform(), level + 1);
            child.GetGameObject().SetActive(false);
            cartridge.BulletChildren = child;
        }
        return cartridge;
    }

    void Put(const char* path, Template::Builder builder) {
        Resources::Register(path, std::make_shared<Template>(path, std::move(builder)));
        paths.emplace_back(path);
    }

    std::vector<std::string> paths;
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
    World world;
    FixtureTemplates templates;
    content::WorldBuilder::Parts parts;
};

}  // namespace player_test
