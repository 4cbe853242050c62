#pragma once

#include "game/track/HardTarget.h"

// A solid pick-up that adds its sum and the bought Income to the level's reward.
class MoneyPackTarget : public HardTarget {
public:
    float value = 15.f;

    void OnCollidePlayer(Character& character) override;
};
