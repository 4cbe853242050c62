/*
 * Turns straight-alpha colours into the pre-multiplied end colours of a paint, and reduces each
 * gradient to an origin and an axis so that evaluating a pixel needs no division. Vertical is
 * built on Linear, and gradients with no extent become plain colours.
 */
#include "content/sprites/SpritePaint.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace content {

namespace {

glm::vec4 Premultiplied(const glm::vec4& colour) {
    return {glm::vec3(colour) * colour.a, colour.a};
}

}  // namespace

SpritePaint::SpritePaint(const glm::vec4& colour)
    : kind(Kind::Solid), first(Premultiplied(colour)), second(first) {}

SpritePaint::SpritePaint(Kind kind, glm::vec2 origin, glm::vec2 axis, const glm::vec4& first,
                         const glm::vec4& second)
    : kind(kind),
      origin(origin),
      axis(axis),
      first(Premultiplied(first)),
      second(Premultiplied(second)) {}

SpritePaint SpritePaint::Linear(glm::vec2 from, const glm::vec4& fromColour, glm::vec2 to,
                                const glm::vec4& toColour) {
    const glm::vec2 along = to - from;
    const float lengthSquared = glm::dot(along, along);
    // Ends that coincide give no direction and would divide by zero, so the end colour fills
    // everything.
    if (lengthSquared < 1e-12f) {
        return SpritePaint(toColour);
    }
    // Dividing by the squared length makes the dot product run from 0 to 1. From x 10 to x 30 the
    // axis is 20 / 400 = 0.05, so x 20 gives 10 * 0.05 = 0.5.
    return SpritePaint(Kind::Linear, from, along / lengthSquared, fromColour, toColour);
}

SpritePaint SpritePaint::Vertical(float top, const glm::vec4& topColour, float bottom,
                                  const glm::vec4& bottomColour) {
    return Linear({0.f, top}, topColour, {0.f, bottom}, bottomColour);
}

SpritePaint SpritePaint::Radial(glm::vec2 centre, float radius, const glm::vec4& inner,
                                const glm::vec4& outer) {
    if (radius <= 0.f) {
        return SpritePaint(outer);
    }
    return SpritePaint(Kind::Radial, centre, {1.f / radius, 0.f}, inner, outer);
}

glm::vec4 SpritePaint::Shade(const glm::vec4& colour, float amount) {
    // A channel of 0.4 becomes 0.55 at amount 0.25 and 0.3 at -0.25. Zero picks black but mixes
    // none of it in.
    const glm::vec3 target = amount > 0.f ? glm::vec3(1.f) : glm::vec3(0.f);
    return {glm::mix(glm::vec3(colour), target, std::min(std::abs(amount), 1.f)), colour.a};
}

glm::vec4 SpritePaint::WithAlpha(const glm::vec4& colour, float alpha) {
    return {glm::vec3(colour), alpha};
}

}  // namespace content
