#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace content {

// What every popup is made of: a full-screen root (inactive, as popups start), a scrim that
// dims the game and takes every press, a `main` layer over the screen's safe area that pops
// open, and on it a card with a coloured ribbon carrying the title.
//
// `main` fills the safe area on purpose: the coin flight measures its start and end from the
// lower-left corner of their parents, so a button the coins leave from must sit directly on a
// safe-area layer, as the main screen's counters do.
class PopupFrame {
public:
    PopupFrame(const std::string& name, engine::Transform& parent, const glm::vec2& cardSize,
               float cardY, const std::string& title, const glm::vec4& ribbon);

    engine::GameObject& Root() const { return *root; }
    engine::RectTransform& Main() const { return *main; }
    engine::RectTransform& Card() const { return *card; }
    engine::Text& Title() const { return *title; }
    // Where the card's centre sits on `main`, for elements placed on `main` over the card.
    glm::vec2 CardCentre() const;

    // A round red cross on the card's top-right corner.
    engine::Button& CloseCross(const std::string& name) const;

private:
    engine::GameObject* root;
    engine::RectTransform* main;
    engine::RectTransform* card;
    engine::Text* title;
};

}  // namespace content
