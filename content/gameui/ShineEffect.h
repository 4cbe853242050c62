#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace content {

// The glint over an upgrade that money can buy now: a soft white flash that comes back every
// couple of seconds. The upgrade switches the component on and off; off leaves no trace.
class ShineEffect : public engine::Behaviour {
public:
    engine::Ref<engine::Image> glare;
    float peakAlpha = 0.45f;
    // One flash per period; the flash itself takes flashSeconds of it.
    float periodSeconds = 1.8f;
    float flashSeconds = 0.6f;

protected:
    void OnDisable() override;
    // Runs on unscaled time: the home screen also glints behind a paused popup.
    void Update() override;

private:
    void SetAlpha(float alpha);
};

}  // namespace content
