/*
 * Builds the world-space canvases that carry labels and fill bars on track objects. Text and bars
 * both start from the same canvas function, which settles place, turn and scale, and then add
 * their UI elements inside it. Sizes and letter heights are converted to canvas units, while
 * positions stay in the parent's space.
 */
#include "content/templates/WorldLabel.h"

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

namespace {

// The fill's border inside the bar, in canvas units.
constexpr float kBarInset = 3.f;

}  // namespace

RectTransform& WorldLabel::Canvas(const std::string& name, Transform& parent,
                                  const glm::vec3& position, const glm::vec2& size,
                                  const glm::vec3& euler) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name, &parent);
    object.AddComponent<engine::Canvas>(engine::Canvas::RenderMode::WorldSpace);
    RectTransform& rect = *RectTransform::Of(object);
    rect.SetSizeDelta(size * unitsPerWorldUnit);
    rect.SetLocalPosition(position);
    rect.SetLocalEulerAngles(euler);
    // Dividing by the parent's scale cancels it: under a parent scaled by 2 this gives 0.005, so
    // 100 canvas units still span 100 * 0.005 * 2 = 1 world unit. No component of the parent's
    // scale may be zero.
    rect.SetLocalScale(glm::vec3(1.f / unitsPerWorldUnit) / parent.LossyScale());
    return rect;
}

Text& WorldLabel::Text(const std::string& name, Transform& parent, const glm::vec3& position,
                       const glm::vec2& size, const std::string& words, float height,
                       const glm::vec4& colour, const glm::vec3& euler) {
    RectTransform& canvas = Canvas(name, parent, position, size, euler);
    RectTransform& area = UiBuilder::Filling("Text", canvas);
    // Adding 0.5 rounds to the nearest size: a height of 0.256 gives 26, where a bare cast would
    // give 25.
    return UiBuilder::Write(area, words, static_cast<int>(height * unitsPerWorldUnit + 0.5f), true,
                            colour);
}

WorldLabel::Bar WorldLabel::FillBar(const std::string& name, Transform& parent,
                                    const glm::vec3& position, const glm::vec2& size,
                                    const glm::vec4& back, const glm::vec4& fill) {
    RectTransform& canvas = Canvas(name, parent, position, size);
    RectTransform& bar = UiBuilder::Filling("Bar", canvas);
    UiBuilder::Backdrop(bar, back);
    RectTransform& inside = UiBuilder::Filling("Inside", bar, kBarInset);
    RectTransform& level = UiBuilder::Level("Fill", inside);
    UiBuilder::Backdrop(level, fill);
    // The inset area is returned as `bar`, not the backdrop, so a fill as wide as `bar` stops at
    // the border.
    return {&inside, &level};
}

}  // namespace content
