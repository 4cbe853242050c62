#pragma once

#include "engine/core/Behaviour.h"

namespace content {

// Spins its object and counts the seconds of game time in a routine, so a run can report
// that frames, routines and time scale all moved as they should.
class SandboxProbe : public engine::Behaviour {
public:
    float degreesPerSecond = 180.f;
    int secondsTicked = 0;
    float degreesTurned = 0.f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine TickSeconds();
};

}  // namespace content
