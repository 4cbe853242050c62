/*
 * Hands out pooled items of the requested template; switching to another live template first
 * destroys the parked copies.
 */
#include "game/core/ItemPoolManager.h"

#include <glm/gtc/quaternion.hpp>

ItemPool* ItemPoolManager::GetInstance(engine::Template* prefab) {
    PrefabPool(prefab);
    ItemPool* copy = GetPrefabInstance();
    if (copy) {
        copy->GetTransform().SetParent(&GetTransform(), true);
        copy->GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    return copy;
}
