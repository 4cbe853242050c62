/*
 * Posts both platform callbacks to the current SDK event queue instead of calling them directly.
 */
#include "sdk/social/OfflineSocial.h"

#include "sdk/core/SdkEventQueue.h"

namespace sdk {

void OfflineSocial::Init(InitCallback onInitComplete, HideCallback onHideGame) {
    hideCallback = std::move(onHideGame);
    SdkEventQueue::Current().Post(token, behaviour.initDelay,
                                  [this, onInitComplete = std::move(onInitComplete)] {
                                      // Read when the event runs, so a change through Behaviour()
                                      // during the delay still counts.
                                      initialized = behaviour.initSucceeds;
                                      // Called after a failed start too; IsInitialized tells them
                                      // apart.
                                      if (onInitComplete) {
                                          onInitComplete();
                                      }
                                  });
}

void OfflineSocial::SetGameShown(bool isGameShown) {
    SdkEventQueue::Current().Post(token, 0.0, [this, isGameShown] {
        if (hideCallback) {
            hideCallback(isGameShown);
        }
    });
}

}  // namespace sdk
