/*
 * Gives the engine's storage sync a hook that calls the page's Module.syncStorage, which must
 * exist by the time the hook runs.
 */
#include "backend/web/BrowserStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/io/StorageSync.h"

EM_JS(void, PushToDatabase, (), { Module.syncStorage(); });

namespace backend {

void BrowserStorage::SyncAfterWrites() {
    engine::StorageSync::SetHook([] { PushToDatabase(); });
}

}  // namespace backend
