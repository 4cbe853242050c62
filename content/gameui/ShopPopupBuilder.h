#pragma once

#include <memory>

namespace engine {
class Template;
class Transform;
}  // namespace engine

class PopUpShop;

namespace content {

// The shop: its counters, the weapon tab and the weapon page, whose cards the page makes
// itself when it first opens (one per catalogue gun but the first).
class ShopPopupBuilder {
public:
    // `cardCount` sizes the page's grid so that every card fits.
    static PopUpShop& Build(engine::Transform& popups, int cardCount);
    // One gun card; each new card takes the next free cell of the grid it is made in, in
    // reading order.
    static std::shared_ptr<engine::Template> CardTemplate(int cardCount);
};

}  // namespace content
