/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * between world points and screen pixels. Both conversions take the aspect from the current screen
 * and share one field-of-view calculation, so a pixel's ray matches what is projected there.
 * Enabling a camera adds it to the world's render scene and disabling removes it; the main camera
 * is looked up through that scene.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

float ScreenAspect() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

}  // namespace

Camera* Camera::Main() {
    if (!World::HasCurrent()) {
        return nullptr;
    }
    const RenderScene* scene = World::Current().FindModule<RenderScene>();
    return scene ? scene->MainCamera() : nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    return ViewFrom(glm::translate(glm::mat4(1.f), transform.Position()) *
                    glm::mat4_cast(transform.Rotation()));
}

glm::mat4 Camera::ViewFrom(const glm::mat4& placement) {
    // The world is left-handed (forward is +Z); GL eye space looks down -Z, so the camera's
    // rigid placement is inverted and its forward axis flipped.
    return glm::scale(glm::mat4(1.f), {1.f, 1.f, -1.f}) * glm::inverse(placement);
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (aspect <= 0.f || aspect >= fitWidthAspect) {
        return fieldOfView;
    }
    // Half the view's height at unit distance, scaled so that height times aspect stays constant.
    // With a field of view of 60, a fit aspect of 1 and a screen aspect of 0.5, tan(30°) = 0.577
    // doubles to 1.155, giving about 98 degrees.
    const float halfHeight = glm::tan(glm::radians(fieldOfView) * 0.5f) * fitWidthAspect / aspect;
    return glm::degrees(2.f * glm::atan(halfHeight));
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveRH_NO(glm::radians(VerticalFieldOfView(aspect)), aspect, nearClipPlane,
                                 farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = ProjectionMatrix(ScreenAspect()) * eye;
    // Eye space looks down -Z, so a point 5 units ahead has eye.z = -5 and depth 5.
    const float depth = -eye.z;
    // A point on the camera's plane has no projection; keep it finite.
    const float w = clip.w != 0.f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), depth};
}

Camera::Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    const glm::vec2 ndc{pixel.x / static_cast<float>(Screen::Width()) * 2.f - 1.f,
                        pixel.y / static_cast<float>(Screen::Height()) * 2.f - 1.f};
    const float aspect = ScreenAspect();
    const float halfHeight = glm::tan(glm::radians(VerticalFieldOfView(aspect)) * 0.5f);
    const glm::vec3 local{ndc.x * halfHeight * aspect, ndc.y * halfHeight, 1.f};
    const Transform& transform = GetTransform();
    const glm::vec3 through = transform.Rotation() * local;
    // The local z of 1 survives rotation as the forward component, so scaling before normalizing
    // puts the origin on the near plane for off-centre pixels too.
    return {transform.Position() + through * nearClipPlane, glm::normalize(through)};
}

void Camera::OnEnable() {
    World::Current().Module<RenderScene>().Add(*this);
}

void Camera::OnDisable() {
    World::Current().Module<RenderScene>().Remove(*this);
}

}  // namespace engine
