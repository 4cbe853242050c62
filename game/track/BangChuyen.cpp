/*
 * Scrolls a strip's arrows between two local positions in every fixed step and changes the
 * runner's forward speed on entering and leaving the trigger. The two jobs share nothing but
 * isRed, which picks both the scroll direction and the speed.
 */
#include "game/track/BangChuyen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/time/Time.h"
#include "game/level/Character.h"

using namespace engine;

namespace {

constexpr float redStripSpeed = 0.5f;
constexpr float stripSpeed = 2.f;
// What the runner goes back to off a strip, whatever it had before.
constexpr float normalSpeed = 1.f;

// The layer is tested first, so other colliders cost no component lookup. Both trigger handlers
// take null to mean that the runner is not involved.
Character* PlayerOf(const Collider& other) {
    const GameObject& object = other.GetGameObject();
    return object.Layer() == Layers::Player ? object.GetComponent<Character>() : nullptr;
}

}  // namespace

void BangChuyen::Start() {
    if (!start || !end) {
        Log::Warning("BangChuyen '" + GetGameObject().Name() +
                     "' has no arrow travel bounds; its arrows stay still");
    }
}

void BangChuyen::FixedUpdate() {
    if (!start || !end) {
        return;
    }
    // Red strips scroll their arrows down, the others up, each wrapping back to the start.
    const float direction = isRed ? -1.f : 1.f;
    const float endY = end->LocalPosition().y;
    const glm::vec3 step(0.f, direction * speed * Time::deltaTime, 0.f);
    for (const Ref<Transform>& ref : listArrow) {
        Transform* arrow = ref.Get();
        if (!arrow) {
            continue;
        }
        const float y = arrow->LocalPosition().y;
        // The test uses the height before this step, so an arrow may pass the end by less than one
        // step before it wraps, and a wrapped arrow lands one step beyond start. At speed 10 and
        // 0.02 s a step is 0.2 units.
        if (isRed ? y <= endY : y >= endY) {
            arrow->SetLocalPosition(start->LocalPosition());
        }
        arrow->SetLocalPosition(arrow->LocalPosition() + step);
    }
}

void BangChuyen::OnTriggerEnter(Collider& other) {
    if (Character* character = PlayerOf(other)) {
        character->SetStraightSpeed(isRed ? redStripSpeed : stripSpeed);
    }
}

void BangChuyen::OnTriggerExit(Collider& other) {
    if (Character* character = PlayerOf(other)) {
        character->SetStraightSpeed(normalSpeed);
    }
}
