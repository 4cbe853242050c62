/*
 * Adds the light to the world's RenderScene while enabled, and asks that scene for the main light.
 */
#include "engine/render/Light.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

Light* Light::Main() {
    if (!World::HasCurrent()) {
        return nullptr;
    }
    const RenderScene* scene = World::Current().FindModule<RenderScene>();
    // A world that has no RenderScene yields no light, just as having no world does.
    return scene ? scene->MainLight() : nullptr;
}

glm::vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

void Light::OnEnable() {
    World::Current().Module<RenderScene>().Add(*this);
}

void Light::OnDisable() {
    World::Current().Module<RenderScene>().Remove(*this);
}

}  // namespace engine
