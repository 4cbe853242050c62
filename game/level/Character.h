#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Observer.h"
#include "game/core/PropType.h"
#include "game/level/RunnerGun.h"

namespace engine {
class CharacterController;
class Rigidbody;
}  // namespace engine

// The player: runs forward by itself once a level starts, steers sideways on drags, fires its
// guns on a cadence made from its fire rate and takes the effects of gates and obstacles.
class Character : public engine::Behaviour {
public:
    engine::CharacterController* characterController();
    engine::Rigidbody* rgBody();

    std::vector<engine::Ref<RunnerGun>> guns;
    float straightSpeed = 1.f;
    float leftRightSpeed = 0.2f;
    float fireRate = 0.f;
    float defaultFireRate = 0.f;
    float fireRateAdd = 0.f;
    bool isAttackCountDown = false;
    bool isPlaying = false;
    bool forceAdded = false;

    void Init();
    void OnUpgradeGun(ObserverData data);
    void OnDoubleGun(ObserverData data);
    void Move(const glm::vec3& move);
    void Attack();
    engine::Routine IEAttack();
    engine::Routine IECountdownAttack(float attackSpeed);
    engine::Routine IEForceAdded();
    float GetStraightSpeed() const { return straightSpeed; }
    void SetStraightSpeed(float speed) { straightSpeed = speed; }
    void StartGame() { isPlaying = true; }
    void StopGame() { isPlaying = false; }
    void AddProp(float value, PropType type);
    void AddBullet(int number, float dame);
    void AddCapacity(int capacity);
    void AddForce(float force);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Rigidbody> _rgBody;
};
