/*
 * Slides a blade between two ends by chaining tweens: Move starts one leg, and the end of that leg
 * calls Move again for the way back. The spin runs separately in the fixed step. A player contact
 * pushes the character, uses up one touch and starts a cooldown that ignores further contacts; the
 * last touch switches the saw off.
 */
#include "game/track/Saw.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/level/Character.h"

using namespace engine;

namespace {

constexpr float pushBack = 5.f;
constexpr float collideCooldown = 0.5f;

}  // namespace

void Saw::Start() {
    dir = Random::Range(0, 2) == 0 ? -1 : 1;
    Move();
}

void Saw::Move() {
    if (!left || !right) {
        Log::Warning("Saw '" + GetGameObject().Name() + "' has no path ends and stays put");
        return;
    }
    // Flipped before it is used, so a draw of -1 in Start becomes 1 and the first leg heads for
    // left.
    dir = -dir;
    const glm::vec3 from = GetTransform().Position();
    const glm::vec3 to = dir == 1 ? left->Position() : right->Position();
    // Keeps the speed even when the saw starts between the ends: with ends 4 apart, a target 1
    // away and a movingTime of 1, the leg takes 0.25 seconds.
    const float span = glm::distance(left->Position(), right->Position());
    // A leg takes its share of a whole leg's time; a path of no length is crossed at once.
    const float seconds = span > 0.f ? movingTime * glm::distance(from, to) / span : 0.f;
    Tween::Move(GetTransform(), to, seconds).SetEase(Ease::Linear).OnComplete([this] { Move(); });
}

void Saw::FixedUpdate() {
    // At 10 turns per second, a step of 0.02 seconds adds 72 degrees.
    currentZRotation += rotationSpeed * 360.f * Time::deltaTime;
    GetTransform().SetEulerAngles(glm::vec3(0.f, 0.f, currentZRotation));
}

void Saw::OnTriggerEnter(Collider& other) {
    const GameObject& object = other.GetGameObject();
    if (!canCollide || object.Layer() != Layers::Player) {
        return;
    }
    if (Character* character = object.GetComponent<Character>()) {
        character->AddForce(pushBack);
    }
    collideTimeRemain -= 1;
    StartRoutine(WaitForNextCollide());
    if (collideTimeRemain <= 0) {
        Transform* parent = GetTransform().Parent();
        // A saw placed without a path object goes by itself.
        (parent ? parent->GetGameObject() : GetGameObject()).SetActive(false);
    }
}

Routine Saw::WaitForNextCollide() {
    canCollide = false;
    co_await WaitForSeconds{collideCooldown};
    canCollide = true;
}
