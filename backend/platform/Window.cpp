/*
 * Opens an SDL window with an OpenGL ES 3.0 context and passes SDL's events on to the caller's
 * handlers. PollEvents and WaitEvents give each event to Handle, which keeps window events for
 * size and background tracking and sends the rest to the input translator. RefreshSize keeps the
 * translator, the stored pixel size and the engine's screen in step, and runs first in the
 * constructor so that they are set before any event arrives.
 */
#include "backend/platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "backend/platform/InputHandlers.h"
#include "backend/render/Viewport.h"
#include "engine/io/Log.h"
#include "engine/ui/Screen.h"

namespace backend {

namespace {

// Call it straight after the failure, before any clean-up, since SDL_GetError gives only the
// latest message.
void LogSdlError(const std::string& what) {
    engine::Log::Error("Window: " + what + ": " + SDL_GetError());
}

// SDL reads these when the window and context are created, so they must be set before
// SDL_CreateWindow.
void RequestEs3Context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

std::string GlString(GLenum name) {
    // glGetString can return null, which std::string must not be built from.
    const auto* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogSdlError("no video");
        return nullptr;
    }
    RequestEs3Context();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window) {
        LogSdlError("cannot create the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        LogSdlError("no OpenGL ES 3.0 context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here the Window owns both handles, and its destructor frees them.
    std::unique_ptr<Window> opened(new Window(window, context));
    // A refusal is only logged; the window opens all the same.
    opened->SetVsync(settings.vsync);
    engine::Log::Info(std::string("Window: ") + SDL_GetCurrentVideoDriver() + " video, " +
                      GlString(GL_RENDERER) + ", " + GlString(GL_VERSION));
    return opened;
}

Window::Window(SDL_Window* window, void* context) : window(window), context(context) {
    RefreshSize();
}

Window::~Window() {
    // The context goes before the window it was made for, and the subsystems last.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PollEvents(const InputHandlers& handlers) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event, handlers);
    }
}

// Sleeps until an event comes or the time runs out, then drains the queue, so a burst is handled
// in one call.
void Window::WaitEvents(const InputHandlers& handlers, int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) {
        Handle(event, handlers);
    }
    PollEvents(handlers);
}

void Window::Handle(const SDL_Event& event, const InputHandlers& handlers) {
    if (event.type != SDL_WINDOWEVENT) {
        input.Translate(event, handlers);
        return;
    }
    // RefreshSize comes before the handler test, so sizes are updated even when resized is unset.
    // A size event that is not reported falls through to TrackBackground, which ignores it.
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && RefreshSize() && handlers.resized) {
        handlers.resized(pixelWidth, pixelHeight);
    } else {
        TrackBackground(event.window.event, handlers);
    }
}

// A phone's background is a desktop's minimised or unfocused window; the world ignores
// reports that change nothing.
void Window::TrackBackground(std::uint8_t windowEvent, const InputHandlers& handlers) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Lifted before the pause is reported, so a drag ends while the game can still take
            // it.
            input.Release(handlers);
            focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back maximised, which ends the minimised state as well.
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            break;
        default:
            return;
    }
    if (handlers.applicationPause) {
        // Missing focus is enough for a pause: a window restored without focus still reports true,
        // and false has to wait for the focus to return.
        handlers.applicationPause(OutOfSight() || !focused);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

// The swap interval applies to the current context, so one must exist. Drivers may refuse either
// value; false then tells the caller.
bool Window::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        engine::Log::Warning(std::string("Window: cannot switch vsync ") + (on ? "on" : "off") +
                             ": " + SDL_GetError());
        return false;
    }
    return true;
}

// Returns whether the drawable changed. A change in window points alone gives false, though the
// translator already has the new sizes.
bool Window::RefreshSize() {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    input.SetSizes(windowWidth, windowHeight, drawableWidth, drawableHeight);
    const bool changed = drawableWidth != pixelWidth || drawableHeight != pixelHeight;
    pixelWidth = drawableWidth;
    pixelHeight = drawableHeight;
    const Viewport view = Viewport::Fit(pixelWidth, pixelHeight);
    // The screen takes the size of the fitted viewport, not of the drawable, to agree with pointer
    // positions, which are given in viewport pixels.
    engine::Screen::SetSize(view.width, view.height);
    return changed;
}

}  // namespace backend
