#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/SweepListener.h"
#include "game/core/ItemPool.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

// One shot in flight: straight along world +Z every physics step, until it hits or has flown its
// range; then back to its pool. Its hits all come from sweeping its box over its next step, so
// a thin target cannot be jumped over, a target it is already inside is hit at once, and one
// its box only grazes is hit too. The hits reach the targets after the physics step, with the
// step's contacts; every target the box entered is hit, in the order it entered them.
class Bullet : public ItemPool, public engine::SweepListener {
public:
    float speed = 0.f;
    float maxDistance = 0.f;
    float currentDistance = 0.f;
    float dame = 0.f;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    bool isMoving = false;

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
    void OnSweepHit(const engine::RaycastHit& hit) override;
    void OnSweepDone() override;

private:
    void ResetValue();
    // Moves on by one step's length and ends the flight past its range.
    void Advance(float stepLength);
    engine::Collider* collider();

    engine::Ref<engine::Collider> _collider;
    // The step held back while the hits its look-ahead found are on their way, and whether
    // one of them reached a track object.
    float heldStep = 0.f;
    bool hitTarget = false;
};
