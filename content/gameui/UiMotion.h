#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace content {

// Idle motion that makes the screen feel alive: a breathing scale, a sideways sway (the
// drag hint's finger) and a steady spin (light rays). Unscaled time, so it also moves while
// the game is paused behind a popup.
class UiMotion : public engine::Behaviour {
public:
    // Relative scale amplitude (0.05: between 95 % and 105 %).
    float pulse = 0.f;
    // Sideways amplitude in canvas units, about the position the element started at.
    float sway = 0.f;
    float periodSeconds = 1.2f;
    float spinTurnsPerSecond = 0.f;

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec2 origin{0.f};
    float spin = 0.f;
};

}  // namespace content
