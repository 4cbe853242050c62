/*
 * Turns a set of rollers in step and takes fragments that touch the trigger out of play, with a
 * burst of dirt. Colliders outside the NonTarget layer, or without a Piece on them or above them,
 * are ignored.
 */
#include "game/track/Crusher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/time/Time.h"
#include "game/upgrades/EffectManager.h"
#include "game/upgrades/Piece.h"

using namespace engine;

void Crusher::FixedUpdate() {
    // Five turns per second over a 0.02 s step add 36 degrees.
    currentRotationX += rotationSpeed * 360.f * Time::deltaTime;
    const glm::vec3 angles(currentRotationX, 0.f, 0.f);
    for (const Ref<Transform>& roller : rotation) {
        if (roller) {
            roller->SetLocalEulerAngles(angles);
        }
    }
}

void Crusher::OnTriggerEnter(Collider& other) {
    const GameObject& object = other.GetGameObject();
    if (object.Layer() != Layers::NonTarget) {
        return;
    }
    Piece* piece = object.GetComponentInParent<Piece>();
    if (!piece) {
        return;
    }
    const Transform& transform = GetTransform();
    // The dirt bursts on the rollers' near face.
    const glm::vec3 nearFace =
        transform.Position() - glm::vec3(0.f, 0.f, transform.LocalScale().z * 0.5f);
    EffectManager::Instance().PlayDirtyEffect(nearFace);
    // Reset comes before the return, because a pooled piece may be handed out again.
    piece->ResetValue();
    piece->ReturnToPool();
}
