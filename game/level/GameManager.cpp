/*
 * Runs one level from track to finish. Start builds the track and subscribes to the hub; the hub
 * then calls StartGame, which sets the player running, and CompleteGame, which stops it, stores
 * the next level and opens the complete popup for a level not won. `levelOver` is set once and not
 * cleared here, so a new level needs a new manager.
 */
#include "game/level/GameManager.h"

#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"
#include "game/level/MainScreen.h"
#include "game/level/MapManager.h"
#include "game/services/ManagerAds.h"

using namespace engine;

void GameManager::Awake() {
    KivSingleton::Awake();
    // A duplicate is destroyed by the base; only the manager kept lends its catalogue.
    if (&GameManager::Instance() == this) {
        Prefs::LendGunList(*this, listGunData);
    }
}

void GameManager::Start() {
    Log::Chatter("Show Banner");
    if (ManagerAds* ads = ManagerAds::ins.Get()) {
        ads->ShowBanner();
    } else {
        Log::Error("GameManager: no ads manager before the game scene, no banner");
    }
    if (MapManager* maps = mapManager.Get()) {
        maps->LoadMap();
    } else {
        Log::Error("GameManager: no map manager, the level has no track");
    }
    KivSoundManager::Instance().PlayMusic(StringConst::SOUND_BG, true, 1.f, 1.f, 0.f);
    Observer& hub = Observer::Instance();
    hub.AddObserver(ObserverKey::StartGame,
                    Observer::CallBackObserver(this, &GameManager::StartGame));
    hub.AddObserver(ObserverKey::CompleteGame,
                    Observer::CallBackObserver(this, &GameManager::CompleteGame));
}

void GameManager::OnDestroy() {
    KivSingleton::OnDestroy();
    Observer& hub = Observer::Instance();
    hub.RemoveObserver(ObserverKey::StartGame,
                       Observer::CallBackObserver(this, &GameManager::StartGame));
    hub.RemoveObserver(ObserverKey::CompleteGame,
                       Observer::CallBackObserver(this, &GameManager::CompleteGame));
}

void GameManager::StartGame(ObserverData) {
    IsPlaying = true;
    if (Character* player = Player.Get()) {
        player->StartGame();
    }
}

void GameManager::CompleteGame(ObserverData data) {
    if (levelOver) {
        Log::Warning("GameManager: the level is already over, a second completion is ignored");
        return;
    }
    // Set before the save and the popup, so a second event returns above and cannot advance the
    // stored level twice.
    levelOver = true;
    IsPlaying = false;
    if (Character* player = Player.Get()) {
        player->StopGame();
    }
    Prefs::SAVELEVEL(Prefs::SAVELEVEL() + 1);
    // Only a bool payload of true counts as a win; no data, or data of another type, leads to the
    // complete popup right away.
    const bool won = data && std::holds_alternative<bool>(*data) && std::get<bool>(*data);
    // A won level opens the reward popup first; the level complete popup follows its close.
    if (!won) {
        if (MainScreen* screen = MainScreen::Current()) {
            screen->ShowPopUpComplete();
        } else {
            Log::Warning("GameManager: no main screen to show the level complete popup");
        }
    }
}

void GameManager::Pause() {
    Time::timeScale = 0.f;
}

void GameManager::Resume() {
    // Sets normal speed outright and does not restore an earlier scale, so one call ends however
    // many pauses came before.
    Time::timeScale = 1.f;
}
