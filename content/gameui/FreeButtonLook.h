#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Observer.h"

namespace engine {
class Image;
}

namespace content {

// Tells the user what a free upgrade will cost them: the ticket icon while they hold a
// ticket (the upgrade spends it), the video icon otherwise (the upgrade plays a rewarded
// video).
class FreeButtonLook : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    // The button's face: purple for a ticket, green for a video.
    engine::Ref<engine::Image> face;

    // Ignores the payload and reads the stored tickets again.
    void Refresh(ObserverData data);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool subscribed = false;
};

}  // namespace content
