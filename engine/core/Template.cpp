/*
 * Runs the stored builder inside a World build scope, which holds back Awake and OnEnable until
 * the outermost scope closes.
 */
#include "engine/core/Template.h"

#include "engine/core/World.h"

namespace engine {

Template::Template(std::string name, Builder builder)
    : Object(std::move(name)), builder(std::move(builder)) {}

GameObject& Template::Instantiate(Transform* parent) const {
    World::BuildScope scope(World::Current());
    return builder(parent);
}

}  // namespace engine
