#include "backend/web/BrowserWindow.h"

#include <GLES3/gl3.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "backend/platform/InputHandlers.h"
#include "backend/web/SafeArea.h"
#include "engine/io/Log.h"
#include "engine/ui/Screen.h"

// Where the canvas sits in the page, so positions from events anywhere in it (a mouse
// released outside the canvas) become canvas positions.
EM_JS(double, CanvasLeft, (), { return Module.canvas.getBoundingClientRect().left; });

EM_JS(double, CanvasTop, (), { return Module.canvas.getBoundingClientRect().top; });

// The page's lifecycle events (page.js) tell the window at once whether the page is away.
EM_JS(void, WatchPage, (void* owner),
      { Module.watchPage(function(away) { Module["_ChamberPageAway"](owner, away ? 1 : 0); }); });

EM_JS(void, UnwatchPage, (), { Module.unwatchPage(); });

extern "C" EMSCRIPTEN_KEEPALIVE void ChamberPageAway(void* window, int away) {
    static_cast<backend::BrowserWindow*>(window)->SetAway(away != 0);
}

namespace backend {

namespace {

constexpr const char* kCanvas = "#canvas";

// Gives CSS pixels from the canvas's top-left corner, y down. The canvas position is asked for on
// each event, so scrolling or a changed page layout is taken into account.
glm::vec2 FromClient(long clientX, long clientY) {
    return {static_cast<float>(clientX - CanvasLeft()), static_cast<float>(clientY - CanvasTop())};
}

// The user data is the window that the constructor registered with each callback.
BrowserWindow& Of(void* userData) {
    return *static_cast<BrowserWindow*>(userData);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    BrowserWindow& window = Of(userData);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that are down but did not cause this event; handling them
        // would repeat their last step.
        if (!touch.isChanged) {
            continue;
        }
        const glm::vec2 at = FromClient(touch.clientX, touch.clientY);
        const int finger = static_cast<int>(touch.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            window.Down(BrowserWindow::Pointer::Finger, finger, at);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            window.Move(BrowserWindow::Pointer::Finger, finger, at);
        } else {
            // Reached for a touch that ended and for one the browser cancelled, so a cancelled
            // touch does not stay held.
            window.Up(BrowserWindow::Pointer::Finger, finger, at);
        }
    }
    // Taken: the page neither scrolls nor zooms, and no emulated mouse event follows.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    BrowserWindow& window = Of(userData);
    const glm::vec2 at = FromClient(event->clientX, event->clientY);
    // Moves are handled before the button check, as no button changes during a move and the field
    // says nothing about the one held.
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        window.Move(BrowserWindow::Pointer::Mouse, 0, at);
        return EM_FALSE;
    }
    // Only the main button presses and releases; the others are left to the page.
    if (event->button != 0) {
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        window.Down(BrowserWindow::Pointer::Mouse, 0, at);
        return EM_TRUE;
    }
    window.Up(BrowserWindow::Pointer::Mouse, 0, at);
    return EM_FALSE;
}

// Taken (true), which is what allows the browser to restore the context later at all.
EM_BOOL OnContextLost(int, const void*, void* userData) {
    Of(userData).SetContextLost(true);
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* userData) {
    Of(userData).SetContextLost(false);
    return EM_TRUE;
}

std::string GlString(GLenum name) {
    const auto* text = glGetString(name);
    // GL returns null when it has no answer, and a std::string must not be built from null.
    return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

std::unique_ptr<BrowserWindow> BrowserWindow::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Opaque: the page composites the canvas without blending it, every frame, every pixel.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // Screenshots come from what the page shows, never from the drawing buffer, so it need not
    // be kept: keeping it costs a copy of every frame, three megapixels on a phone.
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::Log::Error("Window: this browser gives no WebGL 2 context");
        return nullptr;
    }
    std::unique_ptr<BrowserWindow> window(new BrowserWindow(static_cast<int>(context)));
    engine::Log::Info("Window: browser canvas, " + GlString(GL_RENDERER) + ", " +
                      GlString(GL_VERSION));
    return window;
}

BrowserWindow::BrowserWindow(int context) : context(context) {
    RefreshSize();
    void* self = this;
    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, OnMouse);
    // A drag that leaves the canvas still moves and ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, OnMouse);
    emscripten_set_webglcontextlost_callback(kCanvas, self, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, self, EM_TRUE, OnContextRestored);
    WatchPage(self);
}

BrowserWindow::~BrowserWindow() {
    UnwatchPage();
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context);
}

void BrowserWindow::PollEvents(const InputHandlers& handlers) {
    if (RefreshSize() && handlers.resized) {
        handlers.resized(pixelWidth, pixelHeight);
    }
    // Taken out first: a handler may run script that queues more, for the next frame.
    const std::vector<Event> events = std::exchange(queued, {});
    for (const Event& event : events) {
        const auto& handler = event.kind == Event::Kind::Down   ? handlers.pointerDown
                              : event.kind == Event::Kind::Move ? handlers.pointerMove
                                                                : handlers.pointerUp;
        if (handler) {
            handler(event.at.x, event.at.y);
        }
    }
}

// The mouse has a single identity, so the finger number matters only for touches.
bool BrowserWindow::Holds(Pointer kind, int finger) const {
    return held == kind && (kind != Pointer::Finger || heldFinger == finger);
}

void BrowserWindow::Down(Pointer kind, int finger, glm::vec2 cssAt) {
    // One pointer at a time: a second finger, or the mouse during a touch, is ignored.
    if (held != Pointer::None || away) {
        return;
    }
    held = kind;
    heldFinger = finger;
    last = ToScreen(cssAt);
    queued.push_back({Event::Kind::Down, last});
}

void BrowserWindow::Move(Pointer kind, int finger, glm::vec2 cssAt) {
    // Drops hovering without a press as well as moves of a second finger.
    if (!Holds(kind, finger)) {
        return;
    }
    last = ToScreen(cssAt);
    queued.push_back({Event::Kind::Move, last});
}

void BrowserWindow::Up(Pointer kind, int finger, glm::vec2 cssAt) {
    if (!Holds(kind, finger)) {
        return;
    }
    // Freed before the event is delivered, so a new press can be queued in the same frame, behind
    // this release.
    held = Pointer::None;
    last = ToScreen(cssAt);
    queued.push_back({Event::Kind::Up, last});
}

void BrowserWindow::SetAway(bool nowAway) {
    if (nowAway == away) {
        return;
    }
    away = nowAway;
    // A finger held while the phone locks never lifts as far as the page can tell.
    if (away && held != Pointer::None) {
        held = Pointer::None;
        queued.push_back({Event::Kind::Up, last});
    }
    if (pageChanged) {
        pageChanged();
    }
}

void BrowserWindow::SetContextLost(bool lost) {
    if (lost == contextLost) {
        return;
    }
    contextLost = lost;
    if (pageChanged) {
        pageChanged();
    }
}

// Scales CSS pixels to canvas pixels, flips y to point up and shifts to the viewport's corner. On
// a 400 x 800 CSS canvas with 800 x 1600 pixels the viewport starts at y = 89, so (100, 200)
// becomes (200, 1600 - 400 - 89) = (200, 1111).
glm::vec2 BrowserWindow::ToScreen(glm::vec2 cssAt) const {
    // A press on a bar beside the game lies outside the screen and hits nothing.
    return {view.ToViewX(static_cast<float>(cssAt.x * pixelWidth / cssWidth)),
            view.ToViewY(static_cast<float>(pixelHeight - cssAt.y * pixelHeight / cssHeight))};
}

bool BrowserWindow::RefreshSize() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    cssWidth = std::max(width, 1.0);
    cssHeight = std::max(height, 1.0);
    deviceRatio = std::max(emscripten_get_device_pixel_ratio(), 0.1);
    const int newWidth = std::max(1, static_cast<int>(std::lround(cssWidth * deviceRatio)));
    const int newHeight = std::max(1, static_cast<int>(std::lround(cssHeight * deviceRatio)));
    if (newWidth == pixelWidth && newHeight == pixelHeight) {
        return false;
    }
    pixelWidth = newWidth;
    pixelHeight = newHeight;
    emscripten_set_canvas_element_size(kCanvas, pixelWidth, pixelHeight);
    view = Viewport::Fit(pixelWidth, pixelHeight);
    engine::Screen::SetSize(view.width, view.height);
    SafeArea::Follow(view, pixelWidth, pixelHeight);
    return true;
}

}  // namespace backend
