/*
 * Keeps a count that bullets wear down, shows it as text after every hit and breaks the block once
 * it is used up. If the runner touches the block while the level is still open, the loss is
 * counted and then announced through the observer hub.
 */
#include "game/track/PedestalTarget.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/PersistentValue.h"
#include "game/core/StringConst.h"
#include "game/level/GameManager.h"
#include "game/track/GateParts.h"
#include "game/upgrades/EffectManager.h"
#include "game/weapons/Bullet.h"

using namespace engine;

void PedestalTarget::Start() {
    GateParts::CheckWiring(*this, {{"countText", bool(countText)}});
    GateParts::Write(countText.Get(), NumberFormat::General(count));
    HardTarget::Start();
}

void PedestalTarget::OnCollideBullet(Bullet& bullet) {
    EffectManager::Instance().PlayBulletDisappearEffect(
        GetSurfacePosition(bullet.GetTransform().Position()));
    const float dame = bullet.GetDame();
    // A hit larger than what is left stops at zero: from 5, a hit of 2 leaves 3 and a hit of 7
    // leaves 0.
    count = dame > count ? 0.f : count - dame;
    KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_HIT_CIRCLE_TARGET, false);
    GateParts::Write(countText.Get(), NumberFormat::General(count));
    if (count <= 0.f) {
        Break();
    }
    HardTarget::OnCollideBullet(bullet);
}

void PedestalTarget::OnCollidePlayer(Character&) {
    // A level already won or lost is not lost again.
    if (GameManager::Instance().IsLevelOver()) {
        return;
    }
    // The level is lost here; the pedestal itself stays standing.
    PersistentValue::Instance().CountGameLose += 1;
    // Sent after the loss counter is raised, so an observer that reads the counter finds this loss
    // included.
    Singleton<Observer>::Instance().Notify(ObserverKey::CompleteGame, ObserverData(false));
}
