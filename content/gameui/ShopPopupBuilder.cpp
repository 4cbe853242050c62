/*
 * Builds the shop popup and the template for its gun cards. Build lays out the frame, two
 * counters, one tab and the page under it, then gives the page's ShopWeapon a template and a grid
 * to fill. The cards are not made here: each run of the template calls BuildCard, which counts the
 * cards already in the grid to learn its own number and asks CellOf for its place and scale. The
 * same card count must therefore serve the whole grid.
 */
#include "content/gameui/ShopPopupBuilder.h"

#include <algorithm>
#include <string>

#include "content/gameui/GameUiKit.h"
#include "content/gameui/GameUiNames.h"
#include "content/gameui/PopupFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/popups/ItemWeaponShop.h"
#include "game/popups/PopUpShop.h"
#include "game/popups/ShopWeapon.h"

namespace content {

using namespace engine;

namespace {

using K = GameUiKit;

constexpr glm::vec2 kShopCardSize{800.f, 1460.f};
constexpr float kShopCardY = -20.f;
// Both the tab's lower edge and the page's upper edge, measured from the card's top.
constexpr float kTabBottom = -300.f;
// The panel sets the open tab 60 high and the others 45, keeping their bottom edge.
constexpr float kOpenTabHeight = 60.f;
constexpr glm::vec2 kPageSize{740.f, 1110.f};
constexpr float kPageInset = 20.f;
constexpr int kColumns = 2;
constexpr glm::vec2 kGunCard{340.f, 340.f};
constexpr float kGap = 20.f;

// Where card `index` goes and how large, so that `count` cards fit the page.
struct GridCell {
    // Measured from the middle of the page's top edge, so y is negative.
    glm::vec2 centre;
    float scale;
};

// Shrinks the cards only when their rows are too tall for the page. Six cards make 3 rows needing
// 1060 of the 1070 units available, so the scale stays 1. Eight make 4 rows needing 1420, so the
// scale is 1070 / 1420, about 0.75. The width needs no check: two cards and a gap take 700, just
// what the insets leave.
GridCell CellOf(int index, int count) {
    // Rounds up, so an odd last card gets its own row. The floor of 1 matters for a count of 0,
    // which would otherwise make the needed height -20 and the scale negative.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    const glm::vec2 room = kPageSize - 2.f * kPageInset;
    const float needed = rows * kGunCard.y + (rows - 1) * kGap;
    const float scale = std::min(1.f, room.y / needed);
    const glm::vec2 step = (kGunCard + kGap) * scale;
    const int column = index % kColumns;
    const int row = index / kColumns;
    // Centres the columns about x 0: at full scale the step is 360, so they lie at -180 and 180.
    const float left = -(kColumns - 1) * step.x * 0.5f;
    return {{left + column * step.x, -kPageInset - kGunCard.y * scale * 0.5f - row * step.y},
            scale};
}

GameObject& BuildCard(Transform* grid, int count) {
    // Read before the new card is created under the grid; afterwards the count would include the
    // card itself and shift it by one cell.
    const int index = grid ? grid->ChildCount() : 0;
    // Cards are made in catalogue order from the second gun on.
    const int gun = index + 1;
    const GridCell cell = CellOf(index, count);
    GameObject& object =
        GameObject::CreateWith<RectTransform>("WeaponCard" + std::to_string(gun), grid);
    RectTransform& card = *RectTransform::Of(object);
    card.SetAnchorMin({0.5f, 1.f});
    card.SetAnchorMax({0.5f, 1.f});
    card.SetSizeDelta(kGunCard);
    card.SetAnchoredPosition(cell.centre);
    // Scaling the card, not resizing it, shrinks its contents too, as they are laid out in units
    // of the full 340 by 340 card.
    card.SetLocalScale(glm::vec3(cell.scale, cell.scale, 1.f));
    K::RoundedBox(card, K::white, 30.f);
    ItemWeaponShop& item = object.AddComponent<ItemWeaponShop>();

    RectTransform& picture = K::Place("Picture", card, {0.5f, 1.f}, {0.f, -76.f}, {304.f, 124.f});
    K::Decor(picture, K::cardInset, "panel");
    item.weaponImage = K::Icon(K::Place("Gun", picture, {0.5f, 0.5f}, {0.f, 0.f}, {270.f, 112.f}),
                               "gun_1", K::slate);
    const auto stat = [&card](const std::string& name, float y) {
        return Ref<Text>(
            K::Write(K::Place(name, card, {0.5f, 1.f}, {0.f, y}, {320.f, 40.f}), "", 30, K::ink));
    };
    item.powerText = stat("Power", -160.f);
    item.fireRateText = stat("FireRate", -197.f);
    item.rangeText = stat("Range", -234.f);

    // Under the select button, which covers it once the gun is owned.
    RectTransform& locked = K::Place("Locked", card, {0.5f, 0.f}, {0.f, 48.f}, {280.f, 68.f});
    K::Decor(locked, K::cardInset, "button");
    K::Icon(K::Place("Padlock", locked, {0.f, 0.5f}, {40.f, 4.f}, {48.f, 48.f}), "lock", K::slate);
    RectTransform& lockedWords = K::Fill("Words", locked);
    lockedWords.SetOffsetMin({60.f, 4.f});
    K::Write(lockedWords, "LOCKED", 34, K::mutedInk);

    RectTransform& select =
        K::Place(GameUiNames::SelectGun(gun), card, {0.5f, 0.f}, {0.f, 50.f}, {280.f, 76.f});
    Button& button = K::MakeButton(select, K::green);
    // The current gun's button is locked; it stays solid so the "locked" label under it
    // does not show through.
    Button::Colors tints;
    tints.disabled = {0.55f, 0.6f, 0.68f, 1.f};
    button.SetColors(tints);
    item.SelectButton = button;
    item.SelectButtonText = K::Caption(select, "Select", 40);
    return object;
}

}  // namespace

std::shared_ptr<Template> ShopPopupBuilder::CardTemplate(int cardCount) {
    // The count is captured by value because the template runs after this call has returned.
    return std::make_shared<Template>(
        "ItemWeaponShop",
        [cardCount](Transform* grid) -> GameObject& { return BuildCard(grid, cardCount); });
}

PopUpShop& ShopPopupBuilder::Build(Transform& popups, int cardCount) {
    PopupFrame frame(GameUiNames::popups[3], popups, kShopCardSize, kShopCardY, "SHOP", K::orange);
    PopUpShop& panel = frame.Root().AddComponent<PopUpShop>();
    panel.main = frame.Main();
    panel.closeButton = frame.CloseCross(GameUiNames::shopClose);
    RectTransform& card = frame.Card();

    panel.moneyText = K::MakeCounter(GameUiNames::shopMoney, card, {0.5f, 1.f}, {-140.f, -160.f},
                                     300.f, "money", K::gold, K::ink)
                          .text;
    panel.ticketText = K::MakeCounter(GameUiNames::shopTickets, card, {0.5f, 1.f}, {160.f, -160.f},
                                      220.f, "ticket", K::purple, K::ink)
                           .text;

    RectTransform& tab = K::Place(GameUiNames::shopWeaponTab, card, {0.5f, 1.f}, {0.f, 0.f},
                                  {280.f, kOpenTabHeight});
    // With the pivot on the bottom edge, a change of height grows the tab upward. The position is
    // set after the pivot, since it places that edge; x is -230, which lines the tab's left side
    // up with the page's at -370.
    tab.SetPivot({0.5f, 0.f});
    tab.SetAnchoredPosition({-(kPageSize.x - 280.f) * 0.5f, kTabBottom});
    panel.listTabButton.emplace_back(K::MakeButton(tab, K::orange, "panel"));
    K::Caption(tab, "WEAPONS", 36);

    // The centre lies half a page below the tab's bottom, at -855, so the page's top edge meets
    // the tab at -300.
    RectTransform& page = K::Place("WeaponPage", card, {0.5f, 1.f},
                                   {0.f, kTabBottom - kPageSize.y * 0.5f}, kPageSize);
    K::RoundedBox(page, K::cardInset, 30.f);
    panel.listTab.emplace_back(page.GetGameObject());
    ShopWeapon& weapons = page.GetGameObject().AddComponent<ShopWeapon>();
    weapons.weaponShopItemPrefab = CardTemplate(cardCount);
    weapons.itemParent = K::Fill("Grid", page);
    return panel;
}

}  // namespace content
