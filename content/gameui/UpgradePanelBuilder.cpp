/*
 * Builds the four upgrade cards and the gun bar in one panel across the bottom of the home screen.
 * Build makes the panel, puts an Upgrade on it, calls BuildBar once and BuildItem for each kind,
 * and returns pointers to what they made. Those two store references to their texts, pictures and
 * buttons in an UpgradeBar or UpgradeItem. The order in which a card's children are made is also
 * their layering, so moving a block changes what covers what.
 */
#include "content/gameui/UpgradePanelBuilder.h"

#include <string>

#include "content/gameui/FreeButtonLook.h"
#include "content/gameui/GameUiKit.h"
#include "content/gameui/GameUiNames.h"
#include "content/gameui/ShineEffect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StringConst.h"
#include "game/core/UpgradeType.h"
#include "game/upgrades/Upgrade.h"
#include "game/upgrades/UpgradeBar.h"
#include "game/upgrades/UpgradeItem.h"

namespace content {

using namespace engine;

namespace {

using K = GameUiKit;

// Above the banner strip (150 units at the bottom of the screen).
constexpr float kPanelBottom = 172.f;
constexpr float kItemHeight = 320.f;
constexpr float kUpgradeBarHeight = 110.f;
constexpr float kRowGap = 30.f;
constexpr float kItemGap = 14.f;

struct Kind {
    const char* title;
    const char* icon;
    glm::vec4 colour;
};

// The index is cast to UpgradeType and also picks the card's names in GameUiNames, so this order
// cannot change alone.
constexpr Kind kKinds[4] = {
    {"POWER", "upgrade_power", {0.95f, 0.38f, 0.33f, 1.f}},
    {"CAPACITY", "upgrade_capacity", {0.98f, 0.66f, 0.16f, 1.f}},
    {"FIRE RATE", "upgrade_firerate", {0.22f, 0.62f, 0.98f, 1.f}},
    {"INCOME", "upgrade_income", {0.28f, 0.74f, 0.38f, 1.f}},
};

constexpr glm::vec4 kDim{0.04f, 0.05f, 0.12f, 0.35f};
constexpr glm::vec4 kPriceBack{0.f, 0.f, 0.f, 0.25f};

// A white disc framing a gun icon; the disc is the bar's end picture.
Image& GunFrame(const std::string& name, Transform& parent, float x, Ref<Image>& gun) {
    // The sign of x picks the side: a positive x is measured from the parent's left edge, a
    // negative one from its right. At 55 or -55 the disc of 110 just touches that edge.
    RectTransform& frame =
        K::Place(name, parent, {x < 0.f ? 1.f : 0.f, 0.5f}, {x, 0.f}, glm::vec2(kUpgradeBarHeight));
    Image& disc = K::Decor(frame, K::white, "circle");
    gun =
        K::Icon(K::Place("Gun", frame, {0.5f, 0.5f}, {0.f, 0.f}, {92.f, 70.f}), "gun_0", K::slate);
    return disc;
}

}  // namespace

UpgradePanelBuilder::Parts UpgradePanelBuilder::Build(Transform& home) {
    // 320 for the cards, 30 between and 110 for the bar make 460. The band is placed by its
    // centre, 172 + 230 = 402, so its lower edge rests at 172.
    const float height = kItemHeight + kRowGap + kUpgradeBarHeight;
    RectTransform& panel =
        K::Band("UpgradePanel", home, 0.f, kPanelBottom + height * 0.5f, height, 12.f);
    panel.GetGameObject().AddComponent<Upgrade>();
    Parts parts{};
    parts.bar = &BuildBar(panel);
    for (int kind = 0; kind < 4; ++kind) {
        parts.items[static_cast<std::size_t>(kind)] = &BuildItem(panel, kind);
    }
    return parts;
}

UpgradeItem& UpgradePanelBuilder::BuildItem(Transform& panel, int kind) {
    const Kind& look = kKinds[kind];
    const auto index = static_cast<std::size_t>(kind);
    // A quarter of the screen's width each, so the four fit tall phones and spread on tablets.
    RectTransform& card = K::Place(GameUiNames::upgrade[index], panel, {0.5f, 0.f},
                                   {0.f, kItemHeight * 0.5f}, {-kItemGap, kItemHeight});
    // Between stretched anchors the width given above is added to the span, so -14 means a quarter
    // of the panel less 14, or 7 free on each side. Card 1 spans 0.25 to 0.5 of the width.
    card.SetAnchorMin({0.25f * kind, 0.f});
    card.SetAnchorMax({0.25f * (kind + 1), 0.f});
    Button& buy = K::MakeButton(card, look.colour, "panel");
    Button::Colors tints;
    // Locked cards grey out but stay solid; the lock's dimming does the rest.
    tints.disabled = {0.72f, 0.72f, 0.72f, 1.f};
    buy.SetColors(tints);
    UpgradeItem& item = card.GetGameObject().AddComponent<UpgradeItem>();
    item.type = static_cast<UpgradeType>(kind);
    item.thisButton = buy;

    RectTransform& disc = K::Place("IconDisc", card, {0.5f, 1.f}, {0.f, -128.f}, {128.f, 128.f});
    K::Decor(disc, {1.f, 1.f, 1.f, 0.28f}, "circle");
    K::Icon(K::Place("Icon", disc, {0.5f, 0.5f}, {0.f, 0.f}, {108.f, 108.f}), look.icon, K::white);
    // Dims the picture but not the words, which stay readable on a locked card.
    RectTransform& lock = K::Fill("Lock", card);
    K::Decor(lock, kDim, "panel");
    K::Icon(K::Place("Padlock", lock, {0.5f, 1.f}, {50.f, -176.f}, {58.f, 58.f}), "lock", K::slate);
    item.lockObject = lock.GetGameObject();

    // The words are made after the lock so that they lie above its dimming.
    K::Write(K::Band("Title", card, 1.f, -38.f, 50.f, 4.f), look.title, 30);
    item.UpgradeProcessText = K::Write(K::Band("Process", card, 1.f, -220.f, 50.f, 4.f), "0/3", 40);

    RectTransform& price = K::Band("Price", card, 0.f, 44.f, 64.f, 12.f);
    K::Decor(price, kPriceBack, "button");
    K::Icon(K::Place("MoneyIcon", price, {0.f, 0.5f}, {32.f, 2.f}, {48.f, 48.f}), "money", K::gold);
    RectTransform& amount = K::Fill("Amount", price);
    // The money icon is 48 wide about x 32 and so ends at 56, where the amount may begin.
    amount.SetOffsetMin({56.f, 0.f});
    item.UpgradeMoneyRequiredText = K::Write(amount, "24.0", 38);

    RectTransform& shine = K::Fill("Shine", card);
    ShineEffect& glint = shine.GetGameObject().AddComponent<ShineEffect>();
    // ShineEffect changes only this image's alpha, so the tint of the glint is the one given here.
    glint.glare = K::Decor(shine, K::clear, "panel");
    item.shinyEffect = glint;

    // Over the lock: it is the way on while money is short.
    RectTransform& free = K::Band(GameUiNames::upgradeFree[index], card, 0.f, 44.f, 72.f, 8.f);
    Button& freeButton = K::MakeButton(free, K::green);
    FreeButtonLook& freeLook = free.GetGameObject().AddComponent<FreeButtonLook>();
    // The button's own image serves as the face, so this lookup must come after MakeButton.
    freeLook.face = free.GetGameObject().GetComponent<Image>();
    freeLook.icon =
        K::Icon(K::Place("Icon", free, {0.f, 0.5f}, {36.f, 4.f}, {50.f, 50.f}), "video", K::red);
    RectTransform& words = K::Fill("Label", free);
    words.SetOffsetMin({60.f, 6.f});
    K::Write(words, "FREE", 36);
    item.FreeButton = freeButton;
    return item;
}

UpgradeBar& UpgradePanelBuilder::BuildBar(Transform& panel) {
    RectTransform& root = K::Place("UpgradeBar", panel, {0.5f, 1.f},
                                   {0.f, -kUpgradeBarHeight * 0.5f}, {820.f, kUpgradeBarHeight});
    UpgradeBar& bar = root.GetGameObject().AddComponent<UpgradeBar>();
    // GunFrame returns the disc and fills in the gun's picture through its last argument, so one
    // call sets two fields of the bar.
    bar.startImage = GunFrame("CurrentGun", root, kUpgradeBarHeight * 0.5f, bar.currentGun);

    // The two discs leave 600 of the root's 820 free; a bar of 540 keeps 30 from each.
    RectTransform& frame = K::Place("Bar", root, {0.5f, 0.5f}, {0.f, 0.f}, {540.f, 46.f});
    K::Decor(frame, K::barBack, "bar_back");
    RectTransform& fill = K::Level("Fill", frame);
    K::Decor(fill, K::green, "bar_fill");
    bar.bar = frame;
    bar.processBar = fill;

    bar.finishImage = GunFrame("NextGun", root, -kUpgradeBarHeight * 0.5f, bar.nextGun);
    // Shares the next gun's x of -55 from the right edge and is centred 14 above the root's top,
    // so the tag sits on the upper part of that disc.
    RectTransform& tag =
        K::Place("NewGun", root, {1.f, 1.f}, {-kUpgradeBarHeight * 0.5f, 14.f}, {118.f, 66.f});
    K::Decor(tag, K::red, "button");
    bar.newGunText = K::Caption(tag, StringConst::NEW_GUN_TEXT, 24);
    return bar;
}

}  // namespace content
