#include "backend/web/SafeArea.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/ui/Rect.h"
#include "engine/ui/Screen.h"

// The insets reaching into the canvas, as drawing-buffer pixels: left, bottom, right, top. A
// hidden element padded by the env() values measures them; what lies outside the canvas (a
// page that keeps the canvas off an edge) is taken off.
EM_JS(void, ReadCanvasSafeInsets, (double* out), {
    var probe = Module.safeAreaProbe;
    if (!probe) {
        probe = document.createElement('div');
        probe.style.cssText =
            'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
            'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
        document.body.appendChild(probe);
        Module.safeAreaProbe = probe;
    }
    var style = getComputedStyle(probe);
    var canvas = Module.canvas;
    var rect = canvas.getBoundingClientRect();
    var across = canvas.width / Math.max(rect.width, 1);
    var down = canvas.height / Math.max(rect.height, 1);
    var pageWidth = document.documentElement.clientWidth;
    var pageHeight = document.documentElement.clientHeight;
    var inset = function(css, outside) {
        return Math.max(0, (parseFloat(css) || 0) - outside);
    };
    var at = out >> 3;
    HEAPF64[at] = inset(style.paddingLeft, rect.left) * across;
    HEAPF64[at + 1] = inset(style.paddingBottom, pageHeight - rect.bottom) * down;
    HEAPF64[at + 2] = inset(style.paddingRight, pageWidth - rect.right) * across;
    HEAPF64[at + 3] = inset(style.paddingTop, rect.top) * down;
});

namespace backend {

void SafeArea::Follow(const Viewport& view, int pixelWidth, int pixelHeight) {
    double canvas[4] = {0.0, 0.0, 0.0, 0.0};
    ReadCanvasSafeInsets(canvas);
    const double bars[4] = {static_cast<double>(view.x), static_cast<double>(view.y),
                            static_cast<double>(pixelWidth - view.x - view.width),
                            static_cast<double>(pixelHeight - view.y - view.height)};
    float inside[4];
    for (int i = 0; i < 4; ++i) {
        inside[i] = static_cast<float>(std::max(0.0, canvas[i] - bars[i]));
    }
    engine::Screen::SetSafeInsets(inside[0], inside[1], inside[2], inside[3]);
}

}  // namespace backend

// For the page's tests: the game's safe area in screen pixels, x, y, width, height (0 to 3).
extern "C" EMSCRIPTEN_KEEPALIVE double ChamberSafeArea(int which) {
    const engine::Rect area = engine::Screen::SafeArea();
    const float parts[4] = {area.x, area.y, area.width, area.height};
    return which >= 0 && which < 4 ? parts[which] : 0.0;
}
