#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/platform/InputTranslator.h"

struct SDL_Window;

namespace backend {

struct InputHandlers;

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title = "Chamber Run";
    bool resizable = true;
    bool vsync = true;
};

// The game's window with its OpenGL ES 3.0 context, current on the calling thread. Works
// with a display and without one (SDL_VIDEODRIVER=offscreen), where frames are only read back
// for screenshots. Keeps engine::Screen at the size of the game's viewport in the drawable.
class Window {
public:
    // Null, with the reason logged, when SDL has no video or no ES 3 context to give.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: size changes first update the window, then reach
    // `resized`; input goes to the other handlers.
    void PollEvents(const InputHandlers& handlers);
    // Sleeps until an event comes or `milliseconds` pass, then handles every pending one.
    void WaitEvents(const InputHandlers& handlers, int milliseconds);
    // Minimised or hidden: nothing of the window is seen, so nothing need be drawn.
    bool OutOfSight() const { return minimised || hidden; }
    // Shows the frame just drawn.
    void Present();
    // False when the driver cannot change it.
    bool SetVsync(bool on);

    // Drawable size in pixels.
    int Width() const { return pixelWidth; }
    int Height() const { return pixelHeight; }

private:
    Window(SDL_Window* window, void* context);
    // Re-reads the sizes from SDL; true when the drawable size changed.
    bool RefreshSize();
    void Handle(const SDL_Event& event, const InputHandlers& handlers);
    void TrackBackground(std::uint8_t windowEvent, const InputHandlers& handlers);

    SDL_Window* window;
    void* context;
    InputTranslator input;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool focused = true;
    bool minimised = false;
    bool hidden = false;
};

}  // namespace backend
