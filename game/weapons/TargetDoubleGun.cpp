/*
 * Grants the second gun, stores the button flag as 1, then deactivates the pickup.
 */
#include "game/weapons/TargetDoubleGun.h"

#include <optional>

#include "game/core/Prefs.h"
#include "game/level/Character.h"

void TargetDoubleGun::OnCollidePlayer(Character& character) {
    character.OnDoubleGun(std::nullopt);
    Prefs::SAVEHAVEDOUBLEGUNBUTTON(1);
    Break();
}
