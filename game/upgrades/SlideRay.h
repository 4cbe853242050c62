#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Observer.h"

namespace engine {
class Transform;
}

// The conveyor beside the track that carries the fragments of broken circle targets. Once the
// level starts it keeps pace with the runner.
class SlideRay : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> listArrow;
    // Their local positions bound the arrows' travel.
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    // Belt speed, world units per second.
    float speed = 5.f;
    // The runner's forward speed when the level started; later changes do not reach the ray.
    float playerSpeed = 0.f;
    bool followPlayer = false;

    void StartGame(ObserverData data);
    // The belt's speed as seen by something riding along with the runner.
    float GetSpeed() const { return speed - playerSpeed; }

protected:
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
};
