/*
 * Sorts solid contacts by the layer of the object on the other side and hands them to the bullet
 * or player handler, so a subclass changes its reaction by overriding those handlers instead of
 * this dispatch.
 */
#include "game/track/HardTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "game/level/Character.h"
#include "game/weapons/Bullet.h"

using namespace engine;

void HardTarget::OnCollisionEnter(Collision& collision) {
    const GameObject* object = collision.gameObject;
    if (!object) {
        return;
    }
    // Unlike the trigger path, bumping into the solid body leaves the onDisable work alone.
    switch (object->Layer()) {
        case Layers::Bullet:
            // The layer alone does not decide: an object on it that has no Bullet component is
            // ignored.
            if (auto* bullet = object->GetComponent<Bullet>()) {
                OnCollideBullet(*bullet);
            }
            break;
        case Layers::Player:
            if (auto* character = object->GetComponent<Character>()) {
                OnCollidePlayer(*character);
            }
            break;
        default:
            break;
    }
}
