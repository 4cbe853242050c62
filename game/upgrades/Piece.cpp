/*
 * Moves one pooled fragment from its target to the belt and along it. PrepareToUse clears what an
 * earlier use left behind, FlyToRay tweens the piece over, and FixedUpdate carries it along z
 * while IsAboveSlideRay is set. That flag and Speed are only cleared here.
 */
#include "game/upgrades/Piece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/upgrades/SlideRay.h"

using namespace engine;

namespace {

constexpr float flightTime = 0.5f;
// The height at which fragments land on the belt.
constexpr float rayHeight = 0.4f;

}  // namespace

MeshRenderer* Piece::meshRenderer() {
    if (!_meshRenderer) {
        _meshRenderer = GetComponent<MeshRenderer>();
    }
    return _meshRenderer.Get();
}

void Piece::SetMaterial(const std::shared_ptr<Material>& material) {
    if (MeshRenderer* renderer = meshRenderer()) {
        renderer->material = material;
    }
}

void Piece::ResetValue() {
    IsAboveSlideRay = false;
    Speed = 0.f;
}

void Piece::PrepareToUse() {
    Tween::Kill(&GetTransform());
    ResetValue();
}

void Piece::FlyToRay() {
    // Inside Piece the member SlideRay hides the class of that name, hence the leading ::.
    const ::SlideRay* ray = SlideRay.Get();
    if (!ray) {
        Log::Warning("Piece: no slide ray to fly to");
        return;
    }
    Transform& transform = GetTransform();
    // Only x is the ray's; z stays the piece's own, so it flies straight across.
    const glm::vec3 landing(ray->GetTransform().Position().x, rayHeight, transform.Position().z);
    Tween::Move(transform, landing, flightTime).SetEase(Ease::InCubic);
}

void Piece::FixedUpdate() {
    if (IsAboveSlideRay) {
        Transform& transform = GetTransform();
        transform.SetPosition(transform.Position() + glm::vec3(0.f, 0.f, Speed * Time::deltaTime));
    }
}
