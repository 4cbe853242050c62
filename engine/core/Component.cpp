/*
 * Reaches the transform through the owning object and combines life, owner, hierarchy and own
 * switch into one active test.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && gameObject && gameObject->ActiveInHierarchy() && IsEnabledSelf();
}

}  // namespace engine
