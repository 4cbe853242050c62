#pragma once

#include "game/core/KivSingleton.h"

// Values that outlive a level but not the process.
class PersistentValue : public KivSingleton<PersistentValue> {
public:
    // Levels lost in a row at a pedestal target; reset when a level is won. Never stored.
    int CountGameLose = 0;

protected:
    void Awake() override;
};
