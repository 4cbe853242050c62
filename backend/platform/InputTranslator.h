#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "backend/platform/InputHandlers.h"
#include "backend/render/Viewport.h"

union SDL_Event;

namespace backend {

// Turns SDL's mouse, touch and key events into the window's input handlers, keeping track of
// which pointer is down so that a drag is a clean down, moves, up sequence.
class InputTranslator {
public:
    // Window size in SDL's units (points) and in drawable pixels; they differ on high-DPI
    // screens. Positions are reported in pixels of the game's viewport in the drawable.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void Translate(const SDL_Event& event, const InputHandlers& handlers);
    // Lifts a held pointer, e.g. when the window loses focus mid-drag.
    void Release(const InputHandlers& handlers);

private:
    enum class Pointer { None, Mouse, Finger };

    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;
    glm::vec2 ToView(glm::vec2 surface) const;
    void Down(Pointer kind, std::int64_t finger, glm::vec2 at, const InputHandlers& handlers);
    void Move(glm::vec2 at, const InputHandlers& handlers);
    void Up(glm::vec2 at, const InputHandlers& handlers);
    void Key(int scancode, const InputHandlers& handlers);

    Pointer held = Pointer::None;
    std::int64_t heldFinger = 0;
    glm::vec2 last{0.f};
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
    Viewport view;
};

}  // namespace backend
