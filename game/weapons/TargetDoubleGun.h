#pragma once

#include "game/weapons/Target.h"

// The double-gun pickup: running into it hands the player its second gun for the rest of the
// level, and from then on the main screen offers the double gun.
class TargetDoubleGun : public Target {
public:
    void OnCollidePlayer(Character& character) override;
};
