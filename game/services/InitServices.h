#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

// Starts the analytics and social SDKs once, when the start-up scene creates it, and answers
// the social SDK's callbacks for the rest of the run: its object survives scene loads.
class InitServices : public engine::Behaviour {
public:
    void InitAnalytics();
    engine::Routine IeInitSocial();
    void InitSocial();
    void InitCallback();
    void OnHideGame(bool isGameShown);

protected:
    void Awake() override;
};
