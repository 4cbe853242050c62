#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "backend/render/Viewport.h"

namespace backend {

struct InputHandlers;

// The page's canvas as the game's window: a WebGL 2 context (OpenGL ES 3 to the renderer),
// mouse and touch input, size and orientation changes, the page going to the background and
// the GL context being lost. Input arrives between frames; it is queued and handed to the
// handlers at the start of the next frame, as a desktop window's is. The page's state is told
// at once instead: a hidden page gets no more frames, so whatever waits for one waits until the
// player comes back, sound and all. The game draws in the part of the
// canvas its shape fits (Viewport); engine::Screen is that part's size in device pixels, and
// pointer positions are measured from its lower-left corner.
class BrowserWindow {
public:
    // Null, with the reason logged, when the browser has no WebGL 2.
    static std::unique_ptr<BrowserWindow> Open();
    ~BrowserWindow();
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    // Follows the canvas's size, then delivers the queued input.
    void PollEvents(const InputHandlers& handlers);

    // Called from the browser's event handler itself, whenever Away() or ContextLost() change.
    void OnPageChange(std::function<void()> changed) { pageChanged = std::move(changed); }
    // Hidden, frozen or left (bfcache): the player is not looking, nothing should run.
    bool Away() const { return away; }
    // Between the context's loss and its restoration every GL object is gone and nothing can
    // be drawn; once restored, what was drawn with must be made again.
    bool ContextLost() const { return contextLost; }

    // Drawing buffer size in pixels.
    int Width() const { return pixelWidth; }
    int Height() const { return pixelHeight; }
    // Device pixels per CSS pixel.
    double DeviceRatio() const { return deviceRatio; }
    // A point of the game's screen as drawing-buffer pixels from the canvas's lower-left corner.
    glm::vec2 ToSurface(glm::vec2 screenAt) const {
        return {screenAt.x + static_cast<float>(view.x), screenAt.y + static_cast<float>(view.y)};
    }

    // Called from the browser's event callbacks.
    enum class Pointer { None, Mouse, Finger };
    void Down(Pointer kind, int finger, glm::vec2 cssAt);
    void Move(Pointer kind, int finger, glm::vec2 cssAt);
    void Up(Pointer kind, int finger, glm::vec2 cssAt);
    void SetAway(bool away);
    void SetContextLost(bool lost);

private:
    struct Event {
        enum class Kind { Down, Move, Up } kind;
        glm::vec2 at{0.f};
    };

    explicit BrowserWindow(int context);
    bool RefreshSize();
    // CSS pixels from the canvas's top-left to drawing-buffer pixels from its bottom-left.
    glm::vec2 ToScreen(glm::vec2 cssAt) const;
    bool Holds(Pointer kind, int finger) const;

    int context;
    std::vector<Event> queued;
    Pointer held = Pointer::None;
    int heldFinger = 0;
    glm::vec2 last{0.f};
    double cssWidth = 1.0;
    double cssHeight = 1.0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    double deviceRatio = 1.0;
    Viewport view;
    std::function<void()> pageChanged;
    bool away = false;
    bool contextLost = false;
};

}  // namespace backend
