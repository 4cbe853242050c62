#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ClockData.h"
#include "game/core/GloveData.h"
#include "game/core/GunData.h"
#include "game/core/KivSingleton.h"
#include "game/core/Observer.h"
#include "game/core/SkinData.h"
#include "game/core/TattoData.h"

class Character;
class MapManager;
namespace engine {
class GameObject;
}

// The game scene's manager: owns the player, builds the track of the stored level and starts
// and completes a level on the hub. It lives for one level, so it never survives a scene load.
class GameManager : public KivSingleton<GameManager> {
public:
    engine::Ref<Character> Player;
    engine::Ref<MapManager> mapManager;
    bool IsPlaying = false;
    // Money collected from money packs in this level; paid out by the level complete popup.
    float Reward = 0.f;
    // The catalogues, set by the scene. Gun and accessory ids index them.
    std::vector<GunData> listGunData;
    std::vector<GloveData> listGloveData;
    std::vector<TattoData> listTattooData;
    std::vector<ClockData> listClockData;
    // Chosen by damage: the entry at the integer part of (damage - 1), modulo the length.
    std::vector<std::shared_ptr<engine::Material>> listBulletMaterial;
    std::vector<SkinData> listSkinData;
    // The object that holds the track; hidden when the level complete popup opens.
    engine::Ref<engine::GameObject> map;

    void StartGame(ObserverData data);
    // The first completion of a level ends it; any later one (two pedestals reached in one
    // step, a pedestal beside the gun reward) is logged and ignored.
    void CompleteGame(ObserverData data);
    // Whether this level has completed; the track's finish objects then leave it as it is.
    bool IsLevelOver() const { return levelOver; }
    // Freezes everything that runs on game time (settings and shop buttons).
    void Pause();
    void Resume();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool levelOver = false;
};
