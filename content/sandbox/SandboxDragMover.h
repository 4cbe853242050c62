#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"

namespace engine {
class Transform;
}

namespace content {

// Lives on a full-screen UI surface and turns sideways drags into sideways moves of an object
// on the track, the way a finger steers the runner. A drag across the whole screen moves the
// object screenWidthInUnits world units whatever the screen's size, and the object never
// leaves -limit..limit in x.
class SandboxDragMover : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler {
public:
    engine::Ref<engine::Transform> target;
    float screenWidthInUnits = 6.f;
    float limit = 2.5f;
    int dragsBegun = 0;

    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
};

}  // namespace content
