/*
 * Copies the stored level's map template under this object, or logs an error when the list or the
 * chosen entry is empty.
 */
#include "game/level/MapManager.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "game/core/Prefs.h"

using namespace engine;

// With ten maps, level 3 takes index 2 and level 11 a random one; a level of 0 or less takes index
// 0.
void MapManager::LoadMap() {
    const int level = Prefs::SAVELEVEL();
    const int count = static_cast<int>(maps.size());
    if (count == 0) {
        Log::Error("MapManager: no maps, the level has no track");
        return;
    }
    // Past the last hand-made map every level draws one of them anew.
    const int index = level > count ? Random::Range(0, count) : std::max(level, 1) - 1;
    if (!maps[static_cast<std::size_t>(index)]) {
        Log::Error("MapManager: map " + std::to_string(index) + " is missing");
        return;
    }
    maps[static_cast<std::size_t>(index)]->Instantiate(&GetTransform());
}
