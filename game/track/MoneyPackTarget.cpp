/*
 * Plays the effect at the pack's position and raises the reward before passing the contact to the
 * base handler; a value of 15 with an income of 3 adds 18.
 */
#include "game/track/MoneyPackTarget.h"

#include "engine/core/Transform.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"
#include "game/upgrades/EffectManager.h"

void MoneyPackTarget::OnCollidePlayer(Character& character) {
    EffectManager::Instance().PlayMoneyPackEffect(GetTransform().Position());
    GameManager::Instance().Reward += value + Prefs::SAVEINCOME();
    HardTarget::OnCollidePlayer(character);
}
