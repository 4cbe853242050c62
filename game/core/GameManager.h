#pragma once

#include <memory>
#include <vector>

#include "game/core/ClockData.h"
#include "game/core/GloveData.h"
#include "game/core/GunData.h"
#include "game/core/KivSingleton.h"
#include "game/core/SkinData.h"
#include "game/core/TattoData.h"

// The game scene's manager. It lives for one level, so it never survives a scene load.
class GameManager : public KivSingleton<GameManager> {
public:
    // The catalogues, set by the scene. Gun and accessory ids index them.
    std::vector<GunData> listGunData;
    std::vector<GloveData> listGloveData;
    std::vector<TattoData> listTattooData;
    std::vector<ClockData> listClockData;
    // Chosen by damage: the entry at the integer part of (damage - 1), modulo the length.
    std::vector<std::shared_ptr<engine::Material>> listBulletMaterial;
    std::vector<SkinData> listSkinData;
};
