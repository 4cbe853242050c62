/*
 * Maps SDL events to handler calls around one piece of state, the pointer currently held. A press
 * goes through Down, which claims the pointer if none is held; motion and release get through only
 * when they match the claimed kind and, for touch, the finger's id. Positions are converted to
 * viewport pixels before they reach that state. SetSizes has to run before positions are
 * meaningful, and again whenever the window or drawable size changes.
 */
#include "backend/platform/InputTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace backend {

namespace {

// Invoking an empty std::function throws, so an unset handler is tested for here rather than at
// each call.
template <class Handler, class... Args>
void Call(const Handler& handler, Args... args) {
    if (handler) {
        handler(args...);
    }
}

}  // namespace

// Raising sizes to at least 1 keeps FromWindow from dividing by zero when a size is reported as 0.
void InputTranslator::SetSizes(int windowW, int windowH, int pixelW, int pixelH) {
    windowWidth = std::max(1, windowW);
    windowHeight = std::max(1, windowH);
    pixelWidth = std::max(1, pixelW);
    pixelHeight = std::max(1, pixelH);
    view = Viewport::Fit(pixelWidth, pixelHeight);
}

void InputTranslator::Translate(const SDL_Event& event, const InputHandlers& handlers) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Down(Pointer::Mouse, 0, FromWindow(event.button.x, event.button.y), handlers);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held is dropped, so hovering never reaches pointerMove.
            if (event.motion.which != SDL_TOUCH_MOUSEID && held == Pointer::Mouse) {
                Move(FromWindow(event.motion.x, event.motion.y), handlers);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was refused, or that follows Release, finds the mouse not held
            // and is ignored.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                held == Pointer::Mouse) {
                Up(FromWindow(event.button.x, event.button.y), handlers);
            }
            break;
        case SDL_FINGERDOWN:
            Down(Pointer::Finger, event.tfinger.fingerId,
                 FromTouch(event.tfinger.x, event.tfinger.y), handlers);
            break;
        case SDL_FINGERMOTION:
            if (held == Pointer::Finger && event.tfinger.fingerId == heldFinger) {
                Move(FromTouch(event.tfinger.x, event.tfinger.y), handlers);
            }
            break;
        case SDL_FINGERUP:
            if (held == Pointer::Finger && event.tfinger.fingerId == heldFinger) {
                Up(FromTouch(event.tfinger.x, event.tfinger.y), handlers);
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is filtered out, so holding F3 toggles the stats once instead of
            // flickering them.
            if (!event.key.repeat) {
                Key(event.key.keysym.scancode, handlers);
            }
            break;
        case SDL_QUIT:
            Call(handlers.quit);
            break;
        default:
            break;
    }
}

void InputTranslator::Release(const InputHandlers& handlers) {
    // No event supplies a position here, so the pointer lifts where it was last seen.
    if (held != Pointer::None) {
        Up(last, handlers);
    }
}

// SDL counts rows from the top, in points; the engine counts pixels from the bottom of the
// game's viewport (a press on a bar lies outside it and hits nothing).
glm::vec2 InputTranslator::FromWindow(int x, int y) const {
    // The half point aims at the middle of the clicked point. With a 540x960 window on 1080x1920
    // pixels, a click at (0, 0) gives (1, 1919) before ToView.
    const float scaleX = static_cast<float>(pixelWidth) / static_cast<float>(windowWidth);
    const float scaleY = static_cast<float>(pixelHeight) / static_cast<float>(windowHeight);
    return ToView({(static_cast<float>(x) + 0.5f) * scaleX,
                   (static_cast<float>(windowHeight - y) - 0.5f) * scaleY});
}

// SDL reports touches as fractions of the window, so only the pixel size matters: y = 0.25 on 1920
// rows becomes 1440 from the bottom.
glm::vec2 InputTranslator::FromTouch(float x, float y) const {
    return ToView({std::clamp(x, 0.f, 1.f) * static_cast<float>(pixelWidth),
                   (1.f - std::clamp(y, 0.f, 1.f)) * static_cast<float>(pixelHeight)});
}

glm::vec2 InputTranslator::ToView(glm::vec2 surface) const {
    return {view.ToViewX(surface.x), view.ToViewY(surface.y)};
}

void InputTranslator::Down(Pointer kind, std::int64_t finger, glm::vec2 at,
                           const InputHandlers& handlers) {
    if (held != Pointer::None) {
        return;
    }
    held = kind;
    heldFinger = finger;
    last = at;
    Call(handlers.pointerDown, at.x, at.y);
}

void InputTranslator::Move(glm::vec2 at, const InputHandlers& handlers) {
    last = at;
    Call(handlers.pointerMove, at.x, at.y);
}

void InputTranslator::Up(glm::vec2 at, const InputHandlers& handlers) {
    // Cleared before the handler runs, so a Release called from inside it does not lift the
    // pointer twice.
    held = Pointer::None;
    last = at;
    Call(handlers.pointerUp, at.x, at.y);
}

void InputTranslator::Key(int scancode, const InputHandlers& handlers) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            Call(handlers.back);
            break;
        case SDL_SCANCODE_F12:
            Call(handlers.screenshot);
            break;
        case SDL_SCANCODE_F3:
            Call(handlers.toggleStats);
            break;
        default:
            break;
    }
}

}  // namespace backend
