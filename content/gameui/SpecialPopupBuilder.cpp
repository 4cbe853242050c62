/*
 * Builds the special offer popup with both of its possible pages, so that showing an offer needs
 * only switching objects on and filling in their contents. Build makes the frame and the shared
 * parts, then BuildUpgradePage and BuildPermanentPage each add one page to the same card and store
 * its references in the panel. The burst, both pages and the claim button are left inactive.
 * Creation order matters, as later children of the card lie over earlier ones.
 */
#include "content/gameui/SpecialPopupBuilder.h"

#include <string>

#include "content/gameui/GameUiKit.h"
#include "content/gameui/GameUiNames.h"
#include "content/gameui/PopupFrame.h"
#include "content/gameui/UiMotion.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/popups/PopUpSpecial.h"
#include "game/upgrades/UpgradeItem.h"

namespace content {

using namespace engine;

namespace {

using K = GameUiKit;

constexpr glm::vec2 kSpecialCardSize{800.f, 1000.f};
constexpr float kSpecialCardY = 40.f;
constexpr float kOfferY = -450.f;
constexpr glm::vec4 kSpecialRays{1.f, 0.8f, 0.3f, 0.4f};
// The same order as the upgrade cards of UpgradePanelBuilder, and the order in which listSprite is
// filled, so one index means the same upgrade in both.
constexpr const char* kUpgradeIcons[4] = {"upgrade_power", "upgrade_capacity", "upgrade_firerate",
                                          "upgrade_income"};

// What has to change on one side when another upgrade is offered; the disc and the badge behind
// them stay as built.
struct Offer {
    Ref<Image> icon;
    Ref<Text> name;
    Ref<Text> index;
};

// One side of the incremental page: the upgrade's icon with its level on a badge, its name
// underneath.
Offer OfferSide(const std::string& name, RectTransform& page, float x, const glm::vec4& badge) {
    RectTransform& disc = K::Place(name, page, {0.5f, 1.f}, {x, kOfferY}, {210.f, 210.f});
    K::Decor(disc, K::cardInset, "circle");
    Offer offer;
    // The first icon, like the "0" and "Power" below, is only the starting content.
    offer.icon = K::Icon(K::Place("Icon", disc, {0.5f, 0.5f}, {0.f, 0.f}, {170.f, 170.f}),
                         kUpgradeIcons[0], K::slate);
    RectTransform& level = K::Place("Steps", disc, {1.f, 0.f}, {-20.f, 20.f}, {86.f, 86.f});
    K::Decor(level, badge, "circle");
    offer.index = K::Caption(level, "0", 44);
    offer.name = K::Write(K::Place("Name", disc, {0.5f, 0.f}, {0.f, -50.f}, {300.f, 60.f}), "Power",
                          40, K::ink);
    return offer;
}

}  // namespace

PopUpSpecial& SpecialPopupBuilder::Build(Transform& popups,
                                         const std::array<UpgradeItem*, 4>& upgradeItems) {
    PopupFrame frame(GameUiNames::popups[2], popups, kSpecialCardSize, kSpecialCardY,
                     "SPECIAL OFFER", K::red);
    PopUpSpecial& panel = frame.Root().AddComponent<PopUpSpecial>();
    panel.main = frame.Main();
    panel.closeButton = frame.CloseCross(GameUiNames::specialClose);
    Text& heading = frame.Title();
    heading.fontSize = 44;
    panel.headingText = heading;
    for (UpgradeItem* item : upgradeItems) {
        panel.upgradeItems.emplace_back(item);
    }
    for (const char* icon : kUpgradeIcons) {
        panel.listSprite.push_back(K::Sprite(icon));
    }
    RectTransform& card = frame.Card();

    // Made before the pages so that its rays stay behind them, and centred on the same kOfferY as
    // their discs.
    RectTransform& burst = K::Rays("Burst", card, {0.5f, 1.f}, {0.f, kOfferY}, 580.f, kSpecialRays);
    // At 0.08 turns per second a full turn takes 12.5 seconds.
    burst.GetGameObject().AddComponent<UiMotion>().spinTurnsPerSecond = 0.08f;
    burst.GetGameObject().SetActive(false);
    panel.permanentlyObject = burst.GetGameObject();
    panel.title = K::Write(K::Place("Title", card, {0.5f, 1.f}, {0.f, -190.f}, {740.f, 140.f}),
                           "INCREASE X2\nPower", 54, K::ink);
    BuildUpgradePage(card, panel);
    BuildPermanentPage(card, panel);

    Button& claim = K::IconButton(GameUiNames::specialClaimVideo, card, {0.5f, 0.f}, {0.f, 130.f},
                                  {540.f, 150.f}, K::green, "video", "CLAIM", 60)
                        .button;
    claim.GetGameObject().SetActive(false);
    panel.claimAdsButton = claim;
    return panel;
}

void SpecialPopupBuilder::BuildUpgradePage(Transform& card, PopUpSpecial& panel) {
    RectTransform& page = K::Fill("UpgradeContent", card);
    // The discs are 210 wide and centred at -210 and 210, which leaves the middle from -105 to 105
    // free. The arrow's disc of 120 fits there with 45 to spare on each side.
    const Offer now = OfferSide("Now", page, -210.f, K::slate);
    const Offer next = OfferSide("Next", page, 210.f, K::green);
    panel.propImage = now.icon;
    panel.propNameText = now.name;
    panel.propIndex = now.index;
    panel.propImageNext = next.icon;
    panel.propNameTextNext = next.name;
    panel.propIndexNext = next.index;
    RectTransform& arrow = K::Place("Arrow", page, {0.5f, 1.f}, {0.f, kOfferY}, {120.f, 120.f});
    K::Decor(arrow, K::white, "circle");
    K::Caption(arrow, "»", 110, K::green);
    // Switching off the page's root hides everything in it, so the panel needs just this one
    // object to show or hide the page.
    page.GetGameObject().SetActive(false);
    panel.upgradeContent = page.GetGameObject();
}

void SpecialPopupBuilder::BuildPermanentPage(Transform& card, PopUpSpecial& panel) {
    RectTransform& page = K::Fill("SpecialPropContent", card);
    RectTransform& disc = K::Place("Disc", page, {0.5f, 1.f}, {0.f, kOfferY}, {300.f, 300.f});
    K::Decor(disc, K::cardInset, "circle");
    // Unlike the incremental page, this one hands over a single picture; the "+1" badge is fixed
    // and the panel gets no reference to it.
    panel.specialPropImage =
        K::Icon(K::Place("Icon", disc, {0.5f, 0.5f}, {0.f, 0.f}, {240.f, 240.f}), kUpgradeIcons[0],
                K::slate);
    RectTransform& plus = K::Place("Plus", disc, {1.f, 0.f}, {-30.f, 30.f}, {100.f, 100.f});
    K::Decor(plus, K::green, "circle");
    K::Caption(plus, "+1", 46);
    page.GetGameObject().SetActive(false);
    panel.specialPropContent = page.GetGameObject();
}

}  // namespace content
