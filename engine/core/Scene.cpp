/*
 * Copies the scene's root objects, in order, into a new vector that later root changes leave
 * alone.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(roots.size());
    for (Transform* root : roots) {
        result.push_back(&root->GetGameObject());
    }
    return result;
}

}  // namespace engine
