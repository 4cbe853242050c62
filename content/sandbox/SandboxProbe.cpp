/*
 * Turns the object about its y axis in Update while a separate routine counts seconds.
 */
#include "content/sandbox/SandboxProbe.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace content {

using namespace engine;

void SandboxProbe::Start() {
    StartRoutine(TickSeconds());
}

void SandboxProbe::Update() {
    const float step = degreesPerSecond * Time::deltaTime;
    // The total isn't wrapped at 360: ten seconds at 180 degrees per second give 1800.
    degreesTurned += step;
    GetTransform().Rotate({0.f, step, 0.f});
}

Routine SandboxProbe::TickSeconds() {
    while (true) {
        co_await WaitForSeconds{1.f};
        ++secondsTicked;
    }
}

}  // namespace content
