/*
 * Combines the canvas groups on an element and above it by walking up to the root at each query.
 * Nothing is cached, so a changed alpha or flag counts from the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Calls visit(group) for every switched-on group on `node` and its ancestors, nearest first,
// until it returns false.
template <class Visit>
void ForEachGroup(const Transform& node, Visit&& visit) {
    for (const Transform* at = &node; at; at = at->Parent()) {
        for (const auto& component : at->GetGameObject().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group && group->IsAlive() && group->Enabled() && !visit(*group)) {
                return;
            }
        }
    }
}

// Starts from true, so an element under no group is allowed. The first refusal ends the walk and
// stays as the result.
bool EveryGroupAllows(const Transform& node, bool CanvasGroup::*flag) {
    bool allowed = true;
    ForEachGroup(node, [&](const CanvasGroup& group) {
        allowed = group.*flag;
        return allowed;
    });
    return allowed;
}

}  // namespace

float CanvasGroup::GroupAlpha(const Transform& node) {
    float product = 1.f;
    // Returns true to reach the root: an alpha of 0.5 inside another 0.5 gives 0.25.
    ForEachGroup(node, [&](const CanvasGroup& group) {
        product *= group.alpha;
        return true;
    });
    return product;
}

bool CanvasGroup::AllowsInteraction(const Transform& node) {
    return EveryGroupAllows(node, &CanvasGroup::interactable);
}

bool CanvasGroup::AllowsRaycasts(const Transform& node) {
    return EveryGroupAllows(node, &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
