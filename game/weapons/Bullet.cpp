#include "game/weapons/Bullet.h"

#include <cmath>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldModule.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/level/GameManager.h"
#include "game/weapons/Target.h"

using namespace engine;

namespace {

constexpr glm::vec3 forward{0.f, 0.f, 1.f};

// Faults of the scene; saying each once per world is enough, as every shot would repeat it.
struct BulletFaults : WorldModule {
    bool noMaterials = false;
    bool noCollider = false;
};

void ReportOnce(bool BulletFaults::*fault, const char* line) {
    bool& reported = World::Current().Module<BulletFaults>().*fault;
    if (!reported) {
        reported = true;
        Log::Warning(line);
    }
}

int TargetMask() {
    static const int mask = Layers::Mask("Target");
    return mask;
}

}  // namespace

std::shared_ptr<Material> Bullet::MaterialForDame(float dame) {
    const auto& materials = GameManager::Instance().listBulletMaterial;
    if (materials.empty()) {
        ReportOnce(&BulletFaults::noMaterials,
                   "GameManager.listBulletMaterial is empty; bullets keep their material");
        return nullptr;
    }
    const double count = static_cast<double>(materials.size());
    double index = std::fmod(std::trunc(static_cast<double>(dame) - 1.0), count);
    if (!std::isfinite(index)) {
        index = 0.0;
    } else if (index < 0.0) {
        index += count;
    }
    return materials[static_cast<std::size_t>(index)];
}

void Bullet::SetDame(float value, float totalDame, int childCount) {
    if (std::shared_ptr<Material> material = MaterialForDame(value)) {
        if (MeshRenderer* renderer = meshRenderer.Get()) {
            renderer->material = std::move(material);
        }
    }
    dame = childCount == 0 ? totalDame : 0.f;
}

void Bullet::ResetValue() {
    isMoving = false;
    currentDistance = 0.f;
}

void Bullet::DestroyBullet() {
    ResetValue();
    // A parked bullet is inactive: two hits in one step must not park it twice.
    if (GetGameObject().ActiveSelf()) {
        ReturnToPool();
    }
}

Collider* Bullet::collider() {
    if (!_collider) {
        _collider = GetComponent<Collider>();
    }
    return _collider.Get();
}

void Bullet::FixedUpdate() {
    if (!isMoving) {
        return;
    }
    // A bullet that cannot move forward would never reach its range.
    if (!(speed > 0.f)) {
        DestroyBullet();
        return;
    }
    const float stepLength = speed * Time::fixedDeltaTime;
    Collider* own = collider();
    if (!own) {
        ReportOnce(&BulletFaults::noCollider, "A bullet without a collider hits nothing");
    } else if (Physics::SweepAll(*own, forward, stepLength, TargetMask()) > 0) {
        // The flight waits where it is for the hits, which come after the physics step.
        heldStep = stepLength;
        hitTarget = false;
        return;
    }
    Advance(stepLength);
}

void Bullet::Advance(float stepLength) {
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + forward * stepLength);
    currentDistance += stepLength;
    if (currentDistance > maxDistance) {
        DestroyBullet();
    }
}

// Also where the bullet already is or lands inside the object: bullets meet no collider of
// their own, so nothing but the look-ahead sees them there.
void Bullet::OnSweepHit(const RaycastHit& hit) {
    Collider* other = hit.collider.Get();
    Target* target = other ? other->GetComponent<Target>() : nullptr;
    if (!target) {
        return;
    }
    hitTarget = true;
    target->OnCollideBullet(*this);
}

void Bullet::OnSweepDone() {
    if (hitTarget) {
        // However the targets handled it, the flight ends at them, and the bullet is parked
        // once.
        DestroyBullet();
    } else if (isMoving) {
        // What the look-ahead saw was no track object, or went away before the hit reached
        // it: the bullet flies on as if it had seen nothing.
        Advance(heldStep);
    }
    hitTarget = false;
    heldStep = 0.f;
}
