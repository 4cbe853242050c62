/*
 * Registers a template for each object of the track under a path made from its name, and fetches
 * templates back by that name. Registration goes first: it reports mismatches in the registry,
 * then puts in the pooled objects, the registry's track objects, the track and the slide ray.
 * Storing and fetching both go through PathOf, so the two agree on the key.
 */
#include "content/templates/TrackTemplates.h"

#include "content/templates/CartridgeTemplate.h"
#include "content/templates/PooledTemplates.h"
#include "content/templates/TrackObjectBuilders.h"
#include "content/templates/TrackStripTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/upgrades/SlideRay.h"
#include "game/weapons/BulletInGun.h"

namespace content {

using namespace engine;

namespace {

// The object that a recipe returning a component hangs on.
template <class Recipe>
Template::Builder RootOf(Recipe recipe) {
    return [recipe](Transform* parent) -> GameObject& { return recipe(parent).GetGameObject(); };
}

void Put(std::string_view name, Template::Builder builder) {
    Resources::Register(TrackTemplates::PathOf(name),
                        std::make_shared<Template>(std::string(name), std::move(builder)));
}

// A track object's template is the object as a level entry that sets nothing builds it.
void PutTrackObject(const TrackObjectBuilder& builder, int gunCount) {
    const TrackObjectType* type = TrackObjectTypes::Find(builder.type);
    // Register has already logged the faults between the two tables, so a row without a type is
    // passed over quietly here.
    if (!type) {
        return;
    }
    // The values are worked out once and copied into the lambda, but the builder row is held by
    // reference, so the table it sits in must outlive the template.
    Put(builder.prefab,
        [&builder, gunCount,
         values = TrackObjectBuilders::DefaultValues(*type)](Transform* parent) -> GameObject& {
            return builder.build({parent, glm::vec3(0.f), gunCount}, values);
        });
}

}  // namespace

std::string TrackTemplates::PathOf(std::string_view name) {
    return "Prefabs/" + std::string(name);
}

void TrackTemplates::Register(int gunCount) {
    // The two halves of the track object registry are bound by name; a slip shows at start-up.
    for (const std::string& fault : TrackObjectBuilders::Faults()) {
        // Logging does not stop the registration; rows that do match still get their templates.
        Log::Error("TrackTemplates: " + fault);
    }
    Put(bullet, PooledTemplates::BuildBullet);
    Put(bulletDecal, PooledTemplates::BuildBulletDecal);
    Put(piece, PooledTemplates::BuildPiece);
    Put(coin, PooledTemplates::BuildCoin);
    Put(cartridge, RootOf(CartridgeTemplate::Build));
    for (const TrackObjectBuilder& builder : TrackObjectBuilders::All()) {
        PutTrackObject(builder, gunCount);
    }
    // With the default length of 40, the strip runs from z -6 to 48, 54 units in all.
    Put(track, [](Transform* parent) -> GameObject& {
        return TrackStripTemplates::BuildTrack(parent, TrackStripTemplates::defaultLength);
    });
    Put(slideRay, RootOf(TrackStripTemplates::BuildSlideRay));
}

std::shared_ptr<Template> TrackTemplates::Get(std::string_view name) {
    std::shared_ptr<Template> found = Resources::Load<Template>(PathOf(name));
    if (!found) {
        Log::Error("TrackTemplates: no template at " + PathOf(name) + " (not registered)");
    }
    return found;
}

}  // namespace content
