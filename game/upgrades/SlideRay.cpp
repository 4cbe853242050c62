/*
 * Scrolls the belt's arrows and, once StartGame has arrived, moves the whole ray forward at the
 * player's speed. The arrows scroll from the first fixed step on, at GetSpeed, which drops when
 * StartGame fills in playerSpeed.
 */
#include "game/upgrades/SlideRay.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "game/core/ObserverKey.h"
#include "game/level/Character.h"
#include "game/level/GameManager.h"

using namespace engine;

void SlideRay::Start() {
    if (!start || !end) {
        Log::Warning("SlideRay has no arrow travel bounds; its arrows stay still");
    }
    Singleton<Observer>::Instance().AddObserver(
        ObserverKey::StartGame, Observer::CallBackObserver(this, &SlideRay::StartGame));
}

// Removal names the same object and method pair that Start registered.
void SlideRay::OnDestroy() {
    Singleton<Observer>::Instance().RemoveObserver(
        ObserverKey::StartGame, Observer::CallBackObserver(this, &SlideRay::StartGame));
    Behaviour::OnDestroy();
}

void SlideRay::StartGame(ObserverData) {
    if (const Character* player = GameManager::Instance().Player.Get()) {
        playerSpeed = player->GetStraightSpeed();
    } else {
        Log::Warning("SlideRay: the game manager has no player to keep pace with");
    }
    followPlayer = true;
}

void SlideRay::FixedUpdate() {
    const float step = Time::deltaTime;
    if (start && end) {
        const float endY = end->LocalPosition().y;
        // With a speed of 5 and a playerSpeed of 3, a step of 0.02 s scrolls 0.04 along local y.
        const glm::vec3 scroll(0.f, GetSpeed() * step, 0.f);
        for (const Ref<Transform>& ref : listArrow) {
            Transform* arrow = ref.Get();
            if (!arrow) {
                continue;
            }
            // Tested before the move, so an arrow may pass the end by part of a step; it then
            // restarts exactly at the start.
            if (arrow->LocalPosition().y >= endY) {
                arrow->SetLocalPosition(start->LocalPosition());
            }
            arrow->SetLocalPosition(arrow->LocalPosition() + scroll);
        }
    }
    if (followPlayer) {
        Transform& transform = GetTransform();
        transform.SetPosition(transform.Position() + glm::vec3(0.f, 0.f, playerSpeed * step));
    }
}
