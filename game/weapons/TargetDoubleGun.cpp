/*
 * Passes the double-gun pickup to the colliding character, sets its preference to 1, then breaks
 * the target.
 */
#include "game/weapons/TargetDoubleGun.h"

#include <optional>

#include "game/core/Character.h"
#include "game/core/Prefs.h"

void TargetDoubleGun::OnCollidePlayer(Character& character) {
    character.OnDoubleGun(std::nullopt);
    Prefs::SAVEHAVEDOUBLEGUNBUTTON(1);
    Break();
}
