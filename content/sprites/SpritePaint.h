#pragma once

#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace content {

// What a shape is filled with: one colour or a gradient, given in straight-alpha colours and
// evaluated pre-multiplied, which is what the canvas blends in.
class SpritePaint {
public:
    // A plain colour; implicit so a colour can be passed wherever a paint is wanted.
    SpritePaint(const glm::vec4& colour);  // NOLINT(google-explicit-constructor)

    // `fromColour` at `from`, `toColour` at `to`, blended along the line between them.
    static SpritePaint Linear(glm::vec2 from, const glm::vec4& fromColour, glm::vec2 to,
                              const glm::vec4& toColour);
    // Top-to-bottom between two heights.
    static SpritePaint Vertical(float top, const glm::vec4& topColour, float bottom,
                                const glm::vec4& bottomColour);
    // `inner` at the centre to `outer` at `radius` and beyond.
    static SpritePaint Radial(glm::vec2 centre, float radius, const glm::vec4& inner,
                              const glm::vec4& outer);

    // True when the colour changes only from row to row (plain colours, vertical gradients).
    bool SameAlongRows() const {
        return kind == Kind::Solid || (kind == Kind::Linear && axis.x == 0.f);
    }

    // The pre-multiplied colour at `point`. Inline: the painter asks for every pixel.
    [[gnu::always_inline]] glm::vec4 At(glm::vec2 point) const {
        if (kind == Kind::Solid) {
            return first;
        }
        const float x = point.x - origin.x;
        const float y = point.y - origin.y;
        float t =
            kind == Kind::Linear ? x * axis.x + y * axis.y : std::sqrt(x * x + y * y) * axis.x;
        t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
        const float s = 1.f - t;
        return {first.r * s + second.r * t, first.g * s + second.g * t, first.b * s + second.b * t,
                first.a * s + second.a * t};
    }

    // 0xRRGGBB.
    static constexpr glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.f) {
        return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.f,
                static_cast<float>((rgb >> 8) & 0xFFu) / 255.f,
                static_cast<float>(rgb & 0xFFu) / 255.f, alpha};
    }
    // Towards white (amount > 0) or black (amount < 0), keeping alpha.
    static glm::vec4 Shade(const glm::vec4& colour, float amount);
    static glm::vec4 WithAlpha(const glm::vec4& colour, float alpha);

private:
    enum class Kind { Solid, Linear, Radial };

    SpritePaint(Kind kind, glm::vec2 origin, glm::vec2 axis, const glm::vec4& first,
                const glm::vec4& second);

    Kind kind;
    glm::vec2 origin{0.f};
    // Linear: the direction scaled by the inverse length; radial: the inverse radius in x.
    glm::vec2 axis{0.f};
    glm::vec4 first;
    glm::vec4 second;
};

}  // namespace content
