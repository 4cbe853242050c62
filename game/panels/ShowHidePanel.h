#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

// Lets a panel take over its own showing and hiding (a transition, say) instead of being
// switched on and off by the panel manager.
class ShowHidePanel : public engine::Behaviour {
public:
    using onEventHandler = std::function<void()>;
    using onCoroutineEventHandler = std::function<engine::Routine()>;

    onEventHandler onShowBegin;
    onEventHandler onHideBegin;
    onEventHandler onShowFinished;
    onEventHandler onHideFinished;
    onCoroutineEventHandler onCoroutineShowBegin;
    onCoroutineEventHandler onCoroutineShowFinished;

    virtual void Show() = 0;
    virtual void Hide() = 0;
};
