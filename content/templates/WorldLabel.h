#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace content {

// Numbers and words written on track objects: world-space canvases facing the runner's camera
// (-Z), sized in world units whatever the scale of the object they hang on.
class WorldLabel {
public:
    // Canvas units per world unit, so a font size reads as hundredths of a world unit.
    static constexpr float unitsPerWorldUnit = 100.f;
    // The ink of most labels.
    static constexpr glm::vec4 white{1.f};

    // A fill bar: `bar` is the whole length, `fill` grows from its left edge as its width is set.
    struct Bar {
        engine::RectTransform* bar;
        engine::RectTransform* fill;
    };

    // A canvas of `size` world units centred on `position` (the parent's space), turned by
    // `euler` (degrees) from facing -Z.
    static engine::RectTransform& Canvas(const std::string& name, engine::Transform& parent,
                                         const glm::vec3& position, const glm::vec2& size,
                                         const glm::vec3& euler = glm::vec3(0.f));
    // A canvas holding one bold text that fills it; glyphs are `height` world units tall.
    static engine::Text& Text(const std::string& name, engine::Transform& parent,
                              const glm::vec3& position, const glm::vec2& size,
                              const std::string& words, float height, const glm::vec4& colour,
                              const glm::vec3& euler = glm::vec3(0.f));
    // A bar on a canvas of its own, empty at first.
    static Bar FillBar(const std::string& name, engine::Transform& parent,
                       const glm::vec3& position, const glm::vec2& size, const glm::vec4& back,
                       const glm::vec4& fill);
};

}  // namespace content
