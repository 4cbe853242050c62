/*
 * Hands the page's fullscreen preference to the engine as two callbacks, or as no choice when the
 * page offers none.
 */
#include "backend/web/BrowserFullscreen.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <optional>

#include "engine/io/Device.h"

EM_JS(int, FullscreenOfferedByPage, (),
      { return window.ChamberFullscreen && ChamberFullscreen.offered() ? 1 : 0; });
// Needs ChamberFullscreen to exist, so Install hands it out only after the offer check.
EM_JS(int, FullscreenWantedByPlayer, (), { return ChamberFullscreen.wanted() ? 1 : 0; });
EM_JS(void, SetFullscreenWantedByPlayer, (int on),
      { ChamberFullscreen.setWanted(on ? true : false); });

namespace backend {

void BrowserFullscreen::Install() {
    if (!FullscreenOfferedByPage()) {
        engine::Device::SetFullscreenChoice(std::nullopt);
        return;
    }
    // Nothing is cached here: each read asks the page again.
    engine::Device::SetFullscreenChoice(
        engine::Device::FullscreenChoice{[] { return FullscreenWantedByPlayer() != 0; },
                                         [](bool on) { SetFullscreenWantedByPlayer(on ? 1 : 0); }});
}

}  // namespace backend
