/*
 * Installs a probe that asks the page afresh on each call; online is reported as a local network,
 * since navigator.onLine tells only yes or no.
 */
#include "backend/web/BrowserNetwork.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/io/Device.h"

EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });

namespace backend {

void BrowserNetwork::Install() {
    engine::Device::SetReachabilityProbe([] {
        return BrowserOnline() ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                               : engine::NetworkReachability::NotReachable;
    });
}

}  // namespace backend
