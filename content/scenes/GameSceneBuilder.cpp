/*
 * Assembles the game scene in dependency order: the 3D world, then the map manager wired into that
 * world's game manager, and last the screen UI, which receives the same game manager.
 */
#include "content/scenes/GameSceneBuilder.h"

#include "content/gameui/GameUiBuilder.h"
#include "content/player/WorldBuilder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/GameObject.h"
#include "game/level/GameManager.h"
#include "game/level/MapManager.h"

namespace content {

using namespace engine;

void GameSceneBuilder::Build(Scene&, const GameContent& content) {
    WorldBuilder::Parts world = WorldBuilder::Build(content.catalog);
    GameObject& maps = GameObject::Create("MapManager");
    MapManager& mapManager = maps.AddComponent<MapManager>();
    // Read at every build, so maps replaced through UseLevels appear at the next load.
    mapManager.maps = content.maps;
    GameManager* game = world.gameManager.Get();
    game->mapManager = mapManager;
    game->map = maps;

    GameUiBuilder::Inputs ui;
    ui.gameManager = game;
    ui.showDebugButtons = content.showDebugButtons;
    GameUiBuilder::Build(ui);
}

}  // namespace content
