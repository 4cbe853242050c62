#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// A perspective view from its object's transform, looking down the transform's forward (+Z)
// with its up (+Y) at the top of the screen. Screen points are pixels of `Screen` from the
// bottom-left corner.
class Camera : public Behaviour {
public:
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
    };

    // The first active camera marked main, else the first active camera; nullptr when there
    // is none (or no world).
    static Camera* Main();

    glm::mat4 ViewMatrix() const;
    // The view of a camera placed by `placement`, a rigid local-to-world matrix.
    static glm::mat4 ViewFrom(const glm::mat4& placement);
    glm::mat4 ProjectionMatrix(float aspect) const;
    // x and y in pixels from the bottom-left; z is the distance in front of the camera along
    // its forward axis, negative for points behind it.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // From the near plane through the pixel, direction of unit length.
    Ray ScreenPointToRay(const glm::vec2& pixel) const;

    // Vertical, in degrees, at screens of `fitWidthAspect` and wider.
    float fieldOfView = 60.f;
    // On a screen narrower than this width over height (a tall phone) the view keeps the
    // width it has at this aspect and grows taller instead: the field of view opens up, so
    // what spans the screen's width (the track) spans it on every such screen. 0: the
    // vertical field of view holds on every screen.
    float fitWidthAspect = 0.f;
    // The vertical field of view in degrees used on a screen of this aspect.
    float VerticalFieldOfView(float aspect) const;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    glm::vec4 backgroundColour{0.19f, 0.30f, 0.47f, 1.f};
    bool isMain = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
