#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/PropType.h"

// What the runner asks of a gun in its hand: to fire, and to take what gates and checkpoints
// hand over. The guns sit above the level flow (they read the game manager), so the runner
// holds them through this face, which Gun takes on.
class RunnerGun : public engine::Behaviour {
public:
    // attackSpeed: attacks per second.
    virtual void Attack(float attackSpeed) = 0;
    virtual void AddBullet(int number, float dame) = 0;
    virtual void AddCapacity(int capacity) = 0;
    virtual void AddProp(float value, PropType type) = 0;
};
