/*
 * Marks a fragment as riding when it lands on this collider and gives it a speed taken from the
 * ray; when contact ends the mark is cleared, but the speed is left as it was.
 */
#include "game/track/SlideRayObject.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "game/upgrades/Piece.h"
#include "game/upgrades/SlideRay.h"

using namespace engine;

namespace {

Piece* FragmentOf(const Collision& collision) {
    const GameObject* object = collision.gameObject;
    if (!object || object->Layer() != Layers::NonTarget) {
        return nullptr;
    }
    // The contact may report a child object, so the Piece is also looked for further up the
    // hierarchy.
    return object->GetComponentInParent<Piece>();
}

}  // namespace

void SlideRayObject::OnCollisionEnter(Collision& collision) {
    Piece* piece = FragmentOf(collision);
    if (!piece) {
        return;
    }
    piece->IsAboveSlideRay = true;
    if (const SlideRay* belt = ray.Get()) {
        // A ray speed of 6 with a playerSpeed of 2 gives the fragment 4.
        piece->Speed = belt->speed - belt->playerSpeed;
    } else {
        Log::Warning("SlideRayObject has no slide ray; the fragment keeps its speed");
    }
}

void SlideRayObject::OnCollisionExit(Collision& collision) {
    if (Piece* piece = FragmentOf(collision)) {
        piece->IsAboveSlideRay = false;
    }
}
