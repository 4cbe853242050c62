/*
 * Makes the slide ray from its template, sets it on the side lane and closes its front end with a
 * crusher. It gives up in stages: without the ray's template the parts come back empty, and a
 * missing component, belt collider or crusher template leaves the crusher null. Callers therefore
 * have to check the parts they use.
 */
#include "content/player/SlideRayBuilder.h"

#include <string>

#include "content/data/LevelData.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/track/Crusher.h"
#include "game/track/SlideRayObject.h"
#include "game/upgrades/SlideRay.h"

namespace content {

using namespace engine;

namespace {

// The crusher's depth (its mouth's extent along the track), from its trigger.
float DepthOf(const GameObject& crusher) {
    // Local size times scale: a mouth 2 deep at scale 1.5 gives 3. Without a collider the depth
    // counts as 1.
    const BoxCollider* mouth = crusher.GetComponent<BoxCollider>();
    return mouth ? mouth->size.z * crusher.GetTransform().LocalScale().z : 1.f;
}

}  // namespace

SlideRayBuilder::Parts SlideRayBuilder::Build() {
    const std::shared_ptr<Template> rayTemplate = TrackTemplates::Get(TrackTemplates::slideRay);
    if (!rayTemplate) {
        return {};
    }
    GameObject& object = rayTemplate->Instantiate();
    object.GetTransform().SetPosition({LevelData::sideLaneX, 0.f, 0.f});
    Parts parts{object.GetComponent<SlideRay>(), object.GetComponentInChildren<SlideRayObject>(),
                nullptr};
    // The object made from the template stays in the scene here, and whichever of the two parts
    // was found is still returned.
    if (!parts.slideRay || !parts.belt) {
        Log::Error("SlideRayBuilder: template " + rayTemplate->Name() +
                   " lacks its SlideRay or its belt");
        return parts;
    }
    const std::shared_ptr<Template> crusherTemplate = TrackTemplates::Get(TrackTemplates::crusher);
    const BoxCollider* belt = parts.belt->GetComponent<BoxCollider>();
    if (!crusherTemplate || !belt) {
        return parts;
    }
    GameObject& crusher = crusherTemplate->Instantiate(&object.GetTransform());
    const Transform& beltAt = parts.belt->GetTransform();
    // The crusher is placed by its middle, so it backs off by half its depth to end flush with the
    // belt. A front end at 20 and a depth of 2 put it at 19.
    const float frontEnd = beltAt.LocalPosition().z + belt->center.z + belt->size.z * 0.5f;
    crusher.GetTransform().SetLocalPosition({0.f, 0.f, frontEnd - DepthOf(crusher) * 0.5f});
    parts.crusher = crusher.GetComponent<Crusher>();
    return parts;
}

}  // namespace content
