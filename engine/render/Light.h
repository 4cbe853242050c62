#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// The sun: a directional light shining along its object's forward axis, plus the ambient
// light that keeps unlit sides from going black.
class Light : public Behaviour {
public:
    // The first active light; nullptr when there is none (or no world).
    static Light* Main();

    // Unit vector the light travels along.
    glm::vec3 Direction() const;

    glm::vec3 colour{1.f, 0.96f, 0.9f};
    float intensity = 1.f;
    glm::vec3 ambient{0.4f, 0.4f, 0.45f};

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
