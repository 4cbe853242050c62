#include "content/gameui/LevelCompletePopupBuilder.h"

#include <string>

#include "content/gameui/GameUiKit.h"
#include "content/gameui/GameUiNames.h"
#include "content/gameui/PopupFrame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/popups/PopUpLevelComplete.h"

namespace content {

using namespace engine;

namespace {

using K = GameUiKit;

constexpr glm::vec2 kCompleteCardSize{800.f, 1060.f};
constexpr float kCompleteCardY = 80.f;
constexpr float kBarWidth =
    LevelCompletePopupBuilder::boundaries[LevelCompletePopupBuilder::segments];
constexpr float kCompleteBarHeight = 100.f;
constexpr glm::vec4 kSegments[LevelCompletePopupBuilder::segments] = {{0.20f, 0.25f, 0.45f, 1.f},
                                                                      {0.26f, 0.32f, 0.58f, 1.f},
                                                                      {0.42f, 0.27f, 0.70f, 1.f},
                                                                      {0.26f, 0.32f, 0.58f, 1.f},
                                                                      {0.20f, 0.25f, 0.45f, 1.f}};
constexpr glm::vec4 kCompleteRays{1.f, 0.85f, 0.35f, 0.35f};
constexpr glm::vec4 kMask{0.12f, 0.13f, 0.2f, 0.82f};
// The counters' pill as it looks over the scrim, opaque.
constexpr glm::vec4 kCounterCover{0.03f, 0.05f, 0.12f, 1.f};

}  // namespace

PopUpLevelComplete& LevelCompletePopupBuilder::Build(Transform& popups) {
    PopupFrame frame(GameUiNames::popups[0], popups, kCompleteCardSize, kCompleteCardY,
                     "LEVEL COMPLETE!", K::orange);
    PopUpLevelComplete& panel = frame.Root().AddComponent<PopUpLevelComplete>();
    panel.main = frame.Main();
    RectTransform& card = frame.Card();

    panel.lightObject = K::Rays("Rays", card, {0.5f, 1.f}, {0.f, -330.f}, 560.f, kCompleteRays);
    K::Write(K::Place("NextReward", card, {0.5f, 1.f}, {0.f, -150.f}, {700.f, 50.f}), "NEXT REWARD",
             36, K::mutedInk);
    RectTransform& disc = K::Place("RewardDisc", card, {0.5f, 1.f}, {0.f, -330.f}, {250.f, 250.f});
    K::Decor(disc, K::cardInset, "circle");
    panel.rewardIcon =
        K::Icon(K::Place("RewardIcon", disc, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f}), "glove_0",
                K::slate);
    // The same picture, darkened over the part of the progress still to earn: it empties from
    // the bottom up as levels are completed.
    Image& mask =
        K::Decor(K::Place("RewardIconMask", disc, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f}), kMask,
                 "glove_0");
    mask.preserveAspect = true;
    mask.type = Image::Type::Filled;
    mask.fillMethod = Image::FillMethod::Vertical;
    mask.fillOrigin = 1;
    panel.rewardIconMask = mask;
    panel.percentText = K::Write(
        K::Place("Percent", card, {0.5f, 1.f}, {0.f, -500.f}, {400.f, 70.f}), "0%", 56, K::ink);

    K::Write(K::Place("MultiplyHint", card, {0.5f, 1.f}, {0.f, -590.f}, {740.f, 50.f}),
             "STOP THE POINTER TO MULTIPLY!", 32, K::mutedInk);
    BuildMultiplierBar(card, panel);

    // Both buttons sit directly on the safe-area layer, as the counter does on its own: the
    // coins fly from the pressed button to the counter.
    RectTransform& main = frame.Main();
    const float cardTop = frame.CardCentre().y + kCompleteCardSize.y * 0.5f;
    const K::LabelledButton claim =
        K::IconButton(GameUiNames::claimVideo, main, {0.5f, 0.5f}, {0.f, cardTop - 905.f},
                      {560.f, 150.f}, K::green, "video", "0", 64);
    K::Icon(
        K::Place("MoneyIcon", claim.button.GetTransform(), {1.f, 0.5f}, {-70.f, 6.f}, {72.f, 72.f}),
        "money", K::gold);
    panel.claimButton = claim.button;
    panel.claimButtonText = claim.label;

    RectTransform& plain = K::Place(GameUiNames::claim, main, {0.5f, 0.5f},
                                    {0.f, cardTop - kCompleteCardSize.y - 90.f}, {380.f, 110.f});
    panel.closeButton = K::MakeButton(plain, K::slate);
    K::Caption(plain, "CLAIM", 48);

    // The counters stand exactly over the main screen's and hide them, so the one that counts
    // the payment up is the only one seen; they do not pop open with the card, which would
    // shrink them over the level label.
    RectTransform& counters = K::Fill("Counters", *RectTransform::Of(frame.Root()));
    counters.SetFitsSafeArea(true);
    const K::Counter money =
        K::MoneyCounter(GameUiNames::levelCompleteMoney, counters, kCounterCover);
    panel.moneyRect = money.rect;
    panel.moneyText = money.text;
    panel.ticketText =
        K::TicketCounter(GameUiNames::levelCompleteTickets, counters, kCounterCover).text;
    return panel;
}

// Five segments give five labels and five multiples but six positions: segment i lies between
// positions i and i + 1. The lists are appended to, so this must run once per panel.
void LevelCompletePopupBuilder::BuildMultiplierBar(Transform& card, PopUpLevelComplete& panel) {
    RectTransform& bar = K::Place("MultiplierBar", card, {0.5f, 1.f}, {0.f, -700.f},
                                  {kBarWidth, kCompleteBarHeight});
    K::Decor(K::Fill("Frame", bar, -8.f), K::ink, "panel");
    panel.runObjectParent = bar;
    // The panel scales the boundaries by 1920 / screen height when it starts; stored pre-scaled
    // by the inverse, they meet the segments drawn here on every screen.
    const float toStored = static_cast<float>(Screen::Height()) / Canvas::referenceHeight;
    for (int i = 0; i < segments; ++i) {
        const float left = boundaries[i];
        const float right = boundaries[i + 1];
        // Centred between its boundaries and 6 units narrower, which leaves a visible gap: the
        // middle one, from 300 to 440, sits at 370 and is 134 wide.
        RectTransform& segment =
            K::Place("Segment" + std::to_string(i), bar, {0.f, 0.5f}, {(left + right) * 0.5f, 0.f},
                     {right - left - 6.f, kCompleteBarHeight - 12.f});
        K::Decor(segment, kSegments[i], "panel");
        panel.textMultiples.emplace_back(
            K::Caption(segment, "x" + std::to_string(multipliers[i]), 46));
        panel.multiples.push_back(multipliers[i]);
    }
    // On a screen 2400 high, 740 is stored as 740 * 2400 / 1920 = 925, and the panel's 1920 / 2400
    // brings it back to 740.
    for (float boundary : boundaries) {
        panel.seperatePosition.push_back(boundary * toStored);
    }
    // The pointer hangs over the bar; its anchored x is measured from the bar's left end.
    RectTransform& pointer =
        K::Place("Pointer", bar, {0.f, 1.f}, {panel.startX, 22.f}, {76.f, 76.f});
    // Added after the segments, so it is drawn over them.
    K::Decor(pointer, K::gold, "pointer");
    panel.runObject = pointer;
}

}  // namespace content
