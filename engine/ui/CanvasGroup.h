#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Fades, locks or lets clicks through a whole UI subtree. Groups nest: alphas multiply, and
// any switched-on group above an element that refuses interaction or raycasts wins.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.f;
    // Off: buttons under the group take presses but do not act on them.
    bool interactable = true;
    // Off: graphics under the group are not hit; the pointer reaches what lies beneath.
    bool blocksRaycasts = true;

    // What the switched-on groups on `node` and above it make of the element there.
    static float GroupAlpha(const Transform& node);
    static bool AllowsInteraction(const Transform& node);
    static bool AllowsRaycasts(const Transform& node);
};

}  // namespace engine
