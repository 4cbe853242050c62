#pragma once

#include "engine/core/Behaviour.h"

// The first scene's only job: wait a moment, then load the loading screen.
class InitScene : public engine::Behaviour {
public:
    engine::Routine IELoadNextScene();

protected:
    void Start() override;
};
