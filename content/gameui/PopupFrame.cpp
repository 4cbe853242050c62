/*
 * Assembles the shared skeleton of a popup: a root with the scrim, a safe-area layer inside it, a
 * card on that layer and the captioned ribbon on the card. The constructor does all the building
 * and keeps plain pointers into the hierarchy, so a builder can use the frame as a local and drop
 * it afterwards.
 */
#include "content/gameui/PopupFrame.h"

#include "content/gameui/GameUiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

namespace {

using K = GameUiKit;

constexpr float kRibbonHeight = 130.f;
constexpr float kRibbonOverhang = 20.f;
constexpr float kCrossSize = 110.f;

}  // namespace

PopupFrame::PopupFrame(const std::string& name, Transform& parent, const glm::vec2& cardSize,
                       float cardY, const std::string& heading, const glm::vec4& ribbon) {
    RectTransform& screen = K::Fill(name, parent);
    root = &screen.GetGameObject();
    // Inactive before any component goes on: a popup's enable step must not run at build.
    root->SetActive(false);
    // Not a decoration: the scrim has to stop presses reaching the game underneath.
    K::Decor(screen, K::scrim).raycastTarget = true;
    main = &K::Fill("Main", screen);
    main->SetFitsSafeArea(true);
    card = &K::Place("Card", *main, {0.5f, 0.5f}, {0.f, cardY}, cardSize);
    K::RoundedBox(*card, K::card, 48.f);
    // For a card 740 wide the ribbon is 740 + 2 * 20 = 780 wide, and its offset from the card's
    // top edge is -130 * 0.25 = -32.5.
    RectTransform& band = K::Place("Ribbon", *card, {0.5f, 1.f}, {0.f, -kRibbonHeight * 0.25f},
                                   {cardSize.x + 2.f * kRibbonOverhang, kRibbonHeight});
    K::Decor(band, ribbon, "button");
    title = &K::Caption(band, heading, 64);
}

glm::vec2 PopupFrame::CardCentre() const {
    // An offset from the middle of `main`, {0, cardY} as built, so whatever is placed with it
    // needs the same {0.5, 0.5} anchor.
    return card->AnchoredPosition();
}

Button& PopupFrame::CloseCross(const std::string& name) const {
    // A child of the card, so it moves with it. Each call adds another button.
    RectTransform& rect = K::Place(name, *card, {1.f, 1.f}, {-kCrossSize * 0.3f, kCrossSize * 0.1f},
                                   glm::vec2(kCrossSize));
    Button& button = K::MakeButton(rect, K::red, "circle");
    K::Caption(rect, "X", 60);
    return button;
}

}  // namespace content
