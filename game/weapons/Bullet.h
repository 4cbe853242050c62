#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/ItemPool.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// One shot in flight: straight along world +Z every physics step, until it hits or has flown its
// range; then back to its pool. Its hits all come from a ray over its next step, so a thin
// target cannot be jumped over and a target it is already inside is hit at once.
class Bullet : public ItemPool {
public:
    float speed = 0.f;
    float maxDistance = 0.f;
    float currentDistance = 0.f;
    float dame = 0.f;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    bool isMoving = false;
    // The look-ahead ray's result, kept so a step allocates nothing.
    engine::RaycastHit hit;

    // Coloured by value; carries totalDame only for the chamber's own cartridge (childCount 0).
    void SetDame(float value, float totalDame, int childCount);
    void SetDistane(float value) { maxDistance = value; }
    void SetSpeed(float value) { speed = value; }
    void Fly() { isMoving = true; }
    float GetDame() const { return dame; }
    // Ends the flight and parks the bullet; a bullet already parked stays parked once.
    void DestroyBullet();

    // The colour of a damage, shared by cartridges, bullets and bullet-damage gates: the entry
    // of the game manager's list at the integer part of (dame - 1), modulo its length. nullptr
    // when the list is empty.
    static std::shared_ptr<engine::Material> MaterialForDame(float dame);

protected:
    void FixedUpdate() override;

private:
    void ResetValue();
    // Delivers a hit on the way of this step; true when the flight ended here.
    bool LookAhead(float stepLength);
};
