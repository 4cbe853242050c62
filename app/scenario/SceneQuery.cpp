#include "app/scenario/SceneQuery.h"

#include <cstdio>

#include "content/overlay/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "sdk/core/SdkServices.h"

namespace scenario {

namespace {

template <typename T>
const T* FirstShown(const engine::GameObject& object) {
    for (const T* component : object.GetComponentsInChildren<T>()) {
        if (component->Enabled()) {
            return component;
        }
    }
    return nullptr;
}

bool IsSelfOrUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        if (&node->GetGameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

std::string Pixels(const glm::vec2& point) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", point.x, point.y);
    return text;
}

}  // namespace

engine::GameObject* SceneQuery::Find(const std::string& name) {
    return ObjectPath::Named(name).Find().object;
}

SceneQuery::TapPoint SceneQuery::Locate(const ObjectPath& path) {
    const ObjectPath::Found found = path.Find();
    if (!found.object) {
        return {std::nullopt, found.problem};
    }
    const engine::GameObject* object = found.object;
    const std::string& name = path.Text();
    if (!object->ActiveInHierarchy()) {
        return {std::nullopt, "'" + name + "' is hidden (inactive)"};
    }
    // A full-screen ad takes every press but those on the overlay that draws it in a window.
    // Headless nothing draws it, and nothing can be tapped until it closes.
    if (sdk::SdkServices::Current().FullScreenAd() &&
        !object->GetComponentInParent<content::AdOverlay>()) {
        return {std::nullopt, "'" + name + "' is under the full-screen ad on screen"};
    }
    const engine::RectTransform* rect = engine::RectTransform::Of(*object);
    if (!rect) {
        return {std::nullopt, "'" + name + "' is no UI element (it has no rectangle)"};
    }
    const glm::vec2 centre = rect->ScreenRect().Center();
    const engine::Graphic* hit = engine::EventSystem::Current().Raycast(centre);
    if (!hit) {
        return {std::nullopt,
                "nothing at the centre of '" + name + "' " + Pixels(centre) + " takes a press"};
    }
    if (!IsSelfOrUnder(hit->GetGameObject(), *object)) {
        return {std::nullopt, "a press at the centre of '" + name + "' " + Pixels(centre) +
                                  " goes to '" + hit->GetGameObject().Name() + "'"};
    }
    return {centre, {}};
}

std::optional<std::string> SceneQuery::ShownText(const engine::GameObject& object) {
    const engine::Text* text = FirstShown<engine::Text>(object);
    return text ? std::optional(text->text) : std::nullopt;
}

std::optional<std::string> SceneQuery::ShownSprite(const engine::GameObject& object) {
    const engine::Image* image = FirstShown<engine::Image>(object);
    if (!image) {
        return std::nullopt;
    }
    return image->sprite ? image->sprite->Name() : std::string("(none)");
}

}  // namespace scenario
