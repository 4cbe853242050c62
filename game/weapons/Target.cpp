#include "game/weapons/Target.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/tween/Tween.h"
#include "game/core/Singleton.h"
#include "game/level/Character.h"
#include "game/weapons/Bullet.h"

using namespace engine;

void Target::Start() {
    defaultScale = GetTransform().LocalScale();
    if (IsMoving) {
        dir = Random::Range(0, 2) == 0 ? -1 : 1;
        Move();
    }
}

void Target::OnTriggerEnter(Collider& other) {
    const GameObject& object = other.GetGameObject();
    switch (object.Layer()) {
        case Layers::Bullet:
            if (auto* bullet = object.GetComponent<Bullet>()) {
                OnCollideBullet(*bullet);
            }
            break;
        case Layers::Player:
            if (auto* character = object.GetComponent<Character>()) {
                RunOnDisable();
                OnCollidePlayer(*character);
            }
            break;
        case Layers::ClearMap:
            OnCollideClearMapObject();
            break;
        default:
            break;
    }
}

void Target::OnCollideClearMapObject() {}

void Target::OnCollideBullet(Bullet& bullet) {
    bullet.DestroyBullet();
}

void Target::OnCollidePlayer(Character&) {
    Break();
}

void Target::Break() {
    GetGameObject().SetActive(false);
}

void Target::Move() {
    dir = -dir;
    const float x = GetTransform().Position().x;
    const float to = dir == 1 ? startX : endX;
    // Each leg takes its share of a whole leg's time; a target placed beyond an end reaches it
    // at once rather than waiting a negative time.
    const float share = dir == 1 ? x - startX : endX - x;
    const float span = endX - startX;
    const float seconds = span != 0.f ? std::max(0.f, movingTime * share / span) : 0.f;
    Tween::MoveX(GetTransform(), to, seconds).SetEase(Ease::Linear).OnComplete([this] { Move(); });
}

glm::vec3 Target::GetSurfacePosition(const glm::vec3& bulletPosition) const {
    const Transform& transform = GetTransform();
    return {bulletPosition.x, bulletPosition.y,
            transform.Position().z - transform.LocalScale().z * 0.5f};
}

void Target::DoScale() {
    if (defaultScale == glm::vec3(0.f)) {
        defaultScale = GetTransform().LocalScale();
    }
    Tween::Scale(GetTransform(), defaultScale * scaleFactor, scaleTime).OnComplete([this] {
        Tween::Scale(GetTransform(), defaultScale, scaleTime);
    });
}

void Target::RunOnDisable() {
    // By index, each action moved out before it runs: one that adds another to the list may
    // make the list grow under it, and the new one then runs in this same pass.
    for (std::size_t i = 0; i < onDisable.size(); ++i) {
        const std::function<void()> action = std::move(onDisable[i]);
        if (action) {
            action();
        }
    }
    ActionStorage().Take(onDisable);
}

SpareBuffers<std::function<void()>>& Target::ActionStorage() {
    return Singleton<SpareBuffers<std::function<void()>>>::Instance();
}
