/*
 * Scales pointer movement from pixels to world units and shifts the target's local x by it.
 */
#include "content/sandbox/SandboxDragMover.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"

namespace content {

using namespace engine;

void SandboxDragMover::OnBeginDrag(const PointerEventData&) {
    ++dragsBegun;
}

void SandboxDragMover::OnDrag(const PointerEventData& eventData) {
    Transform* moved = target.Get();
    if (!moved) {
        return;
    }
    const float unitsPerPixel = screenWidthInUnits / static_cast<float>(Screen::Width());
    glm::vec3 position = moved->LocalPosition();
    // Clamping the stored position drops the excess, so a finger that overshot moves the object as
    // soon as it turns back.
    position.x = std::clamp(position.x + eventData.delta.x * unitsPerPixel, -limit, limit);
    moved->SetLocalPosition(position);
}

}  // namespace content
