/*
 * Builds UI objects piece by piece: a rectangle is created under a parent first, then a picture or
 * a label is added to the object that carries it. Filling and Level start from Element and spread
 * its anchors afterwards, so the single anchor point is only their starting state. Nothing is kept
 * between calls; the caller adjusts the result through the returned reference.
 */
#include "content/ui/UiBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

// A fitted label goes down to this share of its size before it may overhang.
constexpr int kSmallestShare = 4;

}  // namespace

using namespace engine;

RectTransform& UiBuilder::Element(const std::string& name, Transform& parent,
                                  const glm::vec2& anchor, const glm::vec2& position,
                                  const glm::vec2& size) {
    RectTransform& rect = *RectTransform::Of(GameObject::CreateWith<RectTransform>(name, &parent));
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& UiBuilder::Filling(const std::string& name, Transform& parent, float inset) {
    // The anchors below span the whole parent, so the size counts relative to the parent's: an
    // inset of 10 gives -20, which is 10 off each side around the centred pivot.
    RectTransform& rect = Element(name, parent, {0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(-2.f * inset));
    rect.SetAnchorMin({0.f, 0.f});
    rect.SetAnchorMax({1.f, 1.f});
    return rect;
}

RectTransform& UiBuilder::Level(const std::string& name, Transform& parent) {
    // The pivot stays on the left edge, halfway up, when the anchors are spread below.
    RectTransform& rect = Element(name, parent, {0.f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    rect.SetAnchorMin({0.f, 0.f});
    rect.SetAnchorMax({0.f, 1.f});
    return rect;
}

Image& UiBuilder::Paint(RectTransform& rect, const glm::vec4& colour) {
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.color = colour;
    return image;
}

Image& UiBuilder::Backdrop(RectTransform& rect, const glm::vec4& colour) {
    Image& image = Paint(rect, colour);
    image.raycastTarget = false;
    return image;
}

Text& UiBuilder::Write(RectTransform& rect, const std::string& words, int size, bool bold,
                       const glm::vec4& colour) {
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.text = words;
    text.fontSize = size;
    // Labels hold values of any length (money, prices, gate values): a long one shrinks to
    // its box rather than running out of it.
    text.bestFit = true;
    // Size 40 may shrink to 10; integer division turns size 3 into 0, which is raised to 1.
    text.minFontSize = std::max(1, size / kSmallestShare);
    text.bold = bold;
    text.color = colour;
    text.raycastTarget = false;
    return text;
}

}  // namespace content
