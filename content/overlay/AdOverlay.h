#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace content {

// What a desktop player sees of the simulated ads: a full-screen card with a countdown and a
// close button while an interstitial, rewarded video or app-open ad is on, and a strip where
// the banner would be. The close button decides the outcome, as a real viewer would.
class AdOverlay : public engine::Behaviour {
public:
    // Builds the overlay on a kept object above every other canvas, and hands the simulated
    // viewer's choice to it.
    static AdOverlay& Build();

    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;

    void CloseShown();

protected:
    void Update() override;

private:
    int shownSeconds = -1;
    bool shownFinished = false;
};

}  // namespace content
