/*
 * Sets dontDestroyOnLoad before the base Awake runs, so it is already in place there.
 */
#include "game/core/PersistentValue.h"

void PersistentValue::Awake() {
    dontDestroyOnLoad = true;
    KivSingleton::Awake();
}
