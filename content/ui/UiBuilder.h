#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace content {

// The few moves every screen layout is made of, so builders read like the layout they make.
// Sizes and positions are in the canvas's reference units (1080 x 1920).
class UiBuilder {
public:
    static constexpr glm::vec4 white{1.f};

    // A rectangle anchored and pivoted at `anchor` of its parent.
    static engine::RectTransform& Element(const std::string& name, engine::Transform& parent,
                                          const glm::vec2& anchor, const glm::vec2& position,
                                          const glm::vec2& size);
    // Fills its parent, less `inset` on every side.
    static engine::RectTransform& Filling(const std::string& name, engine::Transform& parent,
                                          float inset = 0.f);
    // A bar's level: along the parent's left edge at its full height and no width yet, so
    // setting its width grows it rightwards.
    static engine::RectTransform& Level(const std::string& name, engine::Transform& parent);
    static engine::Image& Paint(engine::RectTransform& rect, const glm::vec4& colour);
    // A picture the pointer passes through to what lies under it.
    static engine::Image& Backdrop(engine::RectTransform& rect, const glm::vec4& colour);
    // Text never takes the pointer: the button or panel under it does. It is fitted to its box
    // on one line (lines break only at a newline), shrinking when the words would run out of it.
    static engine::Text& Write(engine::RectTransform& rect, const std::string& words, int size,
                               bool bold, const glm::vec4& colour = white);
};

}  // namespace content
