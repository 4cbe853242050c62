/*
 * Written raises one shared flag; Commit lowers it and runs the hook.
 */
#include "engine/io/StorageSync.h"

#include <utility>

namespace engine {

namespace {

struct SyncState {
    StorageSync::Hook hook;
    bool pending = false;
};

SyncState& Sync() {
    static SyncState state;
    return state;
}

}  // namespace

void StorageSync::SetHook(Hook hook) {
    Sync().hook = std::move(hook);
}

void StorageSync::Written() {
    Sync().pending = true;
}

void StorageSync::Commit() {
    SyncState& state = Sync();
    if (!state.pending) {
        return;
    }
    // Lowered before the hook runs, so a Written call made inside it waits for the next Commit.
    state.pending = false;
    if (state.hook) {
        state.hook();
    }
}

}  // namespace engine
