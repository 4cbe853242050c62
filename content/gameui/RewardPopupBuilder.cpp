/*
 * Assembles the new-item popup on a PopupFrame and wires its icon, three stat texts and two
 * buttons into the PopUpReward component on the root. The picture, the stat rows and the video
 * claim belong to the card, while the decline button sits on the full-screen layer below it.
 * StatRow makes each bonus line and returns just its value text, the part the panel needs.
 */
#include "content/gameui/RewardPopupBuilder.h"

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
#include "game/popups/PopUpReward.h"

namespace content {

using namespace engine;

namespace {

using K = GameUiKit;

constexpr glm::vec2 kRewardCardSize{800.f, 1060.f};
// High enough that "No, thanks" under the card stays clear of the upgrade cards below.
constexpr float kRewardCardY = 200.f;
constexpr glm::vec4 kRewardRays{0.75f, 0.55f, 1.f, 0.35f};

// One bonus line: the label, a space's gap, then the comparison (":+1 >> +2") or the value.
Text& StatRow(const std::string& name, RectTransform& card, float y, const std::string& label) {
    // In the 680-wide row the label ends at 300, aligned right, and the value starts at 325,
    // aligned left, so the two meet around a fixed gap of 25 whatever their lengths.
    RectTransform& row = K::Place(name, card, {0.5f, 1.f}, {0.f, y}, {680.f, 80.f});
    K::Decor(row, K::cardInset, "button");
    RectTransform& left = K::Place("Name", row, {0.f, 0.5f}, {155.f, 4.f}, {290.f, 70.f});
    K::Write(left, label, 38, K::mutedInk).alignment = Text::Alignment::MiddleRight;
    RectTransform& right = K::Place("Value", row, {1.f, 0.5f}, {-180.f, 4.f}, {350.f, 70.f});
    Text& value = K::Write(right, ":+0 >> +0", 40, K::ink);
    value.alignment = Text::Alignment::MiddleLeft;
    return value;
}

}  // namespace

PopUpReward& RewardPopupBuilder::Build(Transform& popups) {
    PopupFrame frame(GameUiNames::popups[1], popups, kRewardCardSize, kRewardCardY, "NEW ITEM!",
                     K::purple);
    PopUpReward& panel = frame.Root().AddComponent<PopUpReward>();
    panel.main = frame.Main();
    RectTransform& card = frame.Card();

    RectTransform& rays = K::Rays("Rays", card, {0.5f, 1.f}, {0.f, -330.f}, 620.f, kRewardRays);
    rays.GetGameObject().AddComponent<UiMotion>().spinTurnsPerSecond = 0.08f;
    RectTransform& disc = K::Place("IconDisc", card, {0.5f, 1.f}, {0.f, -330.f}, {300.f, 300.f});
    K::Decor(disc, K::cardInset, "circle");
    panel.rewardIcon =
        K::Icon(K::Place("RewardIcon", disc, {0.5f, 0.5f}, {0.f, 0.f}, {250.f, 250.f}), "glove_0",
                K::slate);

    // The rows are 95 apart and 80 high, which leaves 15 units between them.
    panel.powerText = StatRow("Power", card, -560.f, "Power");
    panel.fireRateText = StatRow("FireRate", card, -655.f, "Fire rate");
    panel.rangeText = StatRow("Range", card, -750.f, "Range");

    panel.claimAdsButton =
        K::IconButton(GameUiNames::rewardClaimVideo, card, {0.5f, 1.f}, {0.f, -920.f},
                      {540.f, 150.f}, K::green, "video", "CLAIM", 60)
            .button;

    // The card's bottom is at 200 - 530 = -330 and the centre here at -410, so this 90-high button
    // begins 35 units under the card. It is placed from the constants, so it follows a change of
    // card size or height.
    RectTransform& decline =
        K::Place(GameUiNames::rewardClose, frame.Main(), {0.5f, 0.5f},
                 {0.f, kRewardCardY - kRewardCardSize.y * 0.5f - 80.f}, {360.f, 90.f});
    // The clear colour leaves only the words visible, though the whole rectangle belongs to the
    // button.
    panel.closeButton = K::MakeButton(decline, K::clear);
    K::Caption(decline, "No, thanks", 44, {1.f, 1.f, 1.f, 0.85f});
    return panel;
}

}  // namespace content
