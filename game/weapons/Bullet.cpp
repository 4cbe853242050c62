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

// An empty colour table is a fault of the scene; saying so once per world is enough, as every
// shot would repeat it.
struct MissingBulletMaterials : WorldModule {
    bool reported = false;
};

int TargetMask() {
    static const int mask = Layers::Mask("Target");
    return mask;
}

}  // namespace

std::shared_ptr<Material> Bullet::MaterialForDame(float dame) {
    const auto& materials = GameManager::Instance().listBulletMaterial;
    if (materials.empty()) {
        bool& reported = World::Current().Module<MissingBulletMaterials>().reported;
        if (!reported) {
            reported = true;
            Log::Warning("GameManager.listBulletMaterial is empty; bullets keep their material");
        }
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
    if (LookAhead(stepLength)) {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + forward * stepLength);
    currentDistance += stepLength;
    if (currentDistance > maxDistance) {
        DestroyBullet();
    }
}

bool Bullet::LookAhead(float stepLength) {
    const glm::vec3 position = GetTransform().Position();
    if (!Physics::Raycast(position, forward, stepLength, TargetMask(), hit)) {
        return false;
    }
    Collider* collider = hit.collider.Get();
    if (!collider) {
        return false;
    }
    // Also where the bullet already is or lands inside the object: the ray sees it from inside,
    // and bullets meet no collider of their own, so nothing else would.
    Target* target = collider->GetComponent<Target>();
    if (!target) {
        return false;
    }
    target->OnCollideBullet(*this);
    DestroyBullet();
    return true;
}
