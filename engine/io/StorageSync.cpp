#include "engine/io/StorageSync.h"

#include <utility>

namespace engine {

namespace {

struct State {
    StorageSync::Hook hook;
    bool pending = false;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void StorageSync::SetHook(Hook hook) {
    Current().hook = std::move(hook);
}

void StorageSync::Written() {
    Current().pending = true;
}

void StorageSync::Commit() {
    State& state = Current();
    if (!state.pending) {
        return;
    }
    state.pending = false;
    if (state.hook) {
        state.hook();
    }
}

}  // namespace engine
