/*
 * Swings the runner's legs and bobs its body from one sine wave, scaled by a blend that eases in
 * and out as play starts and stops.
 */
#include "content/player/RunnerAnimator.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/level/Character.h"

namespace content {

using namespace engine;

namespace {

// Seconds to break into a run or settle from one.
constexpr float kBlendSeconds = 0.2f;

}  // namespace

void RunnerAnimator::Start() {
    if (body) {
        bodyRest = body->LocalPosition();
    }
}

void RunnerAnimator::Update() {
    const Character* runner = character.Get();
    const bool running = runner && runner->isPlaying;
    const float step = Time::deltaTime / kBlendSeconds;
    // A frame of 0.05 s moves the blend by 0.25, so a full change takes four such frames.
    blend = std::clamp(blend + (running ? step : -step), 0.f, 1.f);
    if (running) {
        // Wraps at one stride, 0.95 plus 0.1 giving 0.05. It holds still once the run stops, so
        // the legs ease back from the pose they were in.
        phase = std::fmod(phase + Time::deltaTime * stridesPerSecond, 1.f);
    }
    const float wave = std::sin(glm::radians(360.f) * phase);
    const float swing = swingDegrees * wave * blend;
    if (leftLeg) {
        leftLeg->SetLocalEulerAngles({swing, 0.f, 0.f});
    }
    if (rightLeg) {
        rightLeg->SetLocalEulerAngles({-swing, 0.f, 0.f});
    }
    if (body) {
        // Two bobs per stride: the body rises on each footfall.
        body->SetLocalPosition(bodyRest + glm::vec3(0.f, bobHeight * std::abs(wave) * blend, 0.f));
    }
}

}  // namespace content
