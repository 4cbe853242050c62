#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Character;
namespace engine {
class Transform;
}

namespace content {

// The runner's stride: legs swing and the body bobs while the character runs, and settle back
// when it stops. Looks only; the character moves itself.
class RunnerAnimator : public engine::Behaviour {
public:
    engine::Ref<Character> character;
    engine::Ref<engine::Transform> leftLeg;
    engine::Ref<engine::Transform> rightLeg;
    engine::Ref<engine::Transform> body;
    float stridesPerSecond = 2.2f;
    float swingDegrees = 32.f;
    float bobHeight = 0.025f;

protected:
    void Start() override;
    void Update() override;

private:
    float phase = 0.f;
    // How far into the stride the runner is: 1 running, 0 standing.
    float blend = 0.f;
    glm::vec3 bodyRest{0.f};
};

}  // namespace content
