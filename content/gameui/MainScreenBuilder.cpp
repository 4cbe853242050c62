#include "content/gameui/MainScreenBuilder.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/gameui/GameUiKit.h"
#include "content/gameui/GameUiNames.h"
#include "content/gameui/UiMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/ButtonMove.h"
#include "game/screens/TapToStartDrag.h"
#include "game/screens/UIManager.h"
#include "game/upgrades/CapacityBar.h"
#include "game/upgrades/DecreaseEffect.h"
#include "game/upgrades/PopMoneyEffect.h"
#include "game/upgrades/PopMoneyItem.h"

namespace content {

using namespace engine;

namespace {

using K = GameUiKit;

// Both the lookup and the registration in CoinTemplate use this key; if they differed, the
// template would be built again on each call.
constexpr const char* kCoinTemplatePath = "Prefabs/PopMoneyItem";
constexpr glm::vec4 kShadow{0.f, 0.f, 0.f, 0.35f};
constexpr glm::vec4 kBrass{1.f, 0.76f, 0.30f, 1.f};
constexpr glm::vec4 kSteel{0.56f, 0.62f, 0.74f, 1.f};
constexpr glm::vec4 kChamber{0.16f, 0.18f, 0.26f, 1.f};
// At 24 units each, four icons starting at 104 end at 200, exactly where the bar begins.
constexpr int kStartIcons = 4;
// Five icons starting at 4 end at 124, inside the 128-wide end panel.
constexpr int kEndIcons = 5;

// Measures the angle clockwise from straight up, hence sine for x and cosine for y: 0 degrees
// gives (0, radius) and 90 gives (radius, 0).
glm::vec2 OnCircle(float radius, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.f;
    return {radius * std::sin(radians), radius * std::cos(radians)};
}

// A cog in white: eight teeth around a disc with a hole the button's colour shows through.
void DrawGear(RectTransform& button, float size, const glm::vec4& hole) {
    // All parts are fractions of the size. At 84, a tooth is a 20-unit square centred 30 units
    // out, so it reaches from about 20 to 40 units, while the body's radius is 31: the inner half
    // is hidden and about 9 units stick out.
    RectTransform& gear = K::Place("Gear", button, {0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(size));
    for (int i = 0; i < 8; ++i) {
        RectTransform& tooth = K::Place("Tooth" + std::to_string(i), gear, {0.5f, 0.5f},
                                        OnCircle(size * 0.36f, 45.f * i), glm::vec2(size * 0.24f));
        // Positions run clockwise but positive z turns counter-clockwise, so the negative angle
        // keeps each tooth pointing outwards.
        tooth.SetLocalEulerAngles({0.f, 0.f, -45.f * i});
        K::Decor(tooth, K::white);
    }
    K::Decor(K::Place("Body", gear, {0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(size * 0.74f)), K::white,
             "circle");
    // Nothing is cut out: the hole is a disc painted over the body, so its colour has to equal the
    // button's own.
    K::Decor(K::Place("Hole", gear, {0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(size * 0.3f)), hole,
             "circle");
}

// A revolver cylinder seen from the front: five chambers around a pin.
GameObject& DrawCylinder(const std::string& name, RectTransform& parent, float size,
                         const glm::vec4& body) {
    // The disc fills its parent, while the size only spaces the chambers and the pin, so the
    // caller must pass the parent's side length for them to fit.
    RectTransform& disc = K::Fill(name, parent);
    K::Decor(disc, body, "circle");
    for (int i = 0; i < 5; ++i) {
        // With a size of 96 the chambers are 21 wide and sit 26 from the centre, 72 degrees apart;
        // neighbouring centres are about 30 apart, which leaves a gap of some 9 units.
        K::Decor(K::Place("Chamber" + std::to_string(i), disc, {0.5f, 0.5f},
                          OnCircle(size * 0.27f, 72.f * i), glm::vec2(size * 0.22f)),
                 kChamber, "circle");
    }
    K::Decor(K::Place("Pin", disc, {0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(size * 0.14f)), kChamber,
             "circle");
    return disc.GetGameObject();
}

// A row of cartridges standing side by side, all hidden: the capacity bar shows as many as
// it counts.
std::vector<Ref<GameObject>> Cartridges(const std::string& name, RectTransform& parent, float left,
                                        int count) {
    constexpr float kStep = 24.f;
    std::vector<Ref<GameObject>> icons;
    for (int i = 0; i < count; ++i) {
        // The half step centres each icon in its own 24-unit slot: with left at 104 the centres
        // are 116, 140, 164 and 188. The icon is 17 wide, so 7 units stay free between neighbours.
        RectTransform& icon =
            K::Place(name + std::to_string(i), parent, {0.f, 0.5f},
                     {left + kStep * (static_cast<float>(i) + 0.5f), 0.f}, {17.f, 46.f});
        K::Decor(icon, kBrass, "circle");
        K::Decor(K::Place("Tip", icon, {0.5f, 1.f}, {0.f, -8.f}, {13.f, 14.f}),
                 {0.8f, 0.45f, 0.2f, 1.f}, "circle");
        icon.GetGameObject().SetActive(false);
        // The list runs from left to right, so an index in it is also a place in the row.
        icons.emplace_back(icon.GetGameObject());
    }
    return icons;
}

// Static words with a soft drop shadow, for labels over the 3D scene.
void ShadowedWords(RectTransform& area, const std::string& words, int size) {
    // The shadow goes in first so that the words cover it; it is shifted 4 units right and 6 down,
    // and must carry the same words and size to match.
    RectTransform& shadow = K::Fill("Shadow", area);
    shadow.SetAnchoredPosition({4.f, -6.f});
    K::Write(shadow, words, size, kShadow);
    K::Caption(area, words, size);
}

// Returns the registered coin template, building and registering it on the first call, so later
// builds of the screen share one template.
std::shared_ptr<Template> CoinTemplate() {
    if (auto registered = Resources::Load<Template>(kCoinTemplatePath)) {
        return registered;
    }
    // The function runs for each coin made from the template, not here. It captures nothing, so it
    // can safely be called long after this method has returned.
    auto coin = std::make_shared<Template>("PopMoneyItem", [](Transform* parent) -> GameObject& {
        GameObject& object = GameObject::CreateWith<RectTransform>("PopMoneyItem", parent);
        RectTransform& rect = *RectTransform::Of(object);
        rect.SetSizeDelta({84.f, 84.f});
        K::Icon(rect, "money", K::gold);
        object.AddComponent<PopMoneyItem>();
        return object;
    });
    // The registry keeps the template alive for as long as scenes refer to it.
    Resources::Register<Template>(kCoinTemplatePath, coin);
    return coin;
}

// The anchor is the middle of the canvas's left edge, so y counts from mid-height; centred at 100
// and 170 wide, the button starts 15 units in from the edge.
Button& DebugButton(const std::string& name, Transform& canvas, float y, const std::string& words) {
    RectTransform& rect = K::Place(name, canvas, {0.f, 0.5f}, {100.f, y}, {170.f, 90.f});
    Button& button = K::MakeButton(rect, K::slate);
    K::Caption(rect, words, 32);
    return button;
}

}  // namespace

MainScreenBuilder::Parts MainScreenBuilder::Build(Transform& canvas, UIManager& ui) {
    // First child, so every button lies above it; it takes the drags once the home screen
    // (and its full-screen tap-to-start button) is gone.
    RectTransform& drag = K::Fill(GameUiNames::dragSurface, canvas);
    K::Decor(drag, K::clear).raycastTarget = true;
    ButtonMove& mover = drag.GetGameObject().AddComponent<ButtonMove>();

    // Kept clear of a phone's notch and home bar; the drag surface under it still spans the
    // whole screen.
    RectTransform& layer = K::Fill("UIGame", canvas);
    layer.SetFitsSafeArea(true);
    ui.UIGame = layer.GetGameObject();
    Transform& home = BuildHome(layer, ui);
    TapToStartDrag& start = ui.tapToStartButton->GetGameObject().AddComponent<TapToStartDrag>();
    start.startButton = ui.tapToStartButton;
    start.steering = mover;
    BuildTopBar(layer, ui);
    BuildCapacityBar(layer, ui);
    BuildDecreaseEffect(layer, ui);
    return {&home, &mover};
}

void MainScreenBuilder::BuildDebugButtons(Transform& canvas, UIManager& ui, bool showDebugButtons) {
    // Far enough apart that their finger-sized touch areas do not meet.
    ui.HackButton = DebugButton(GameUiNames::hack, canvas, 340.f, "+MONEY");
    ui.HideUIButton = DebugButton(GameUiNames::hideUi, canvas, 200.f, "HIDE UI");
    ui.HackButton->GetGameObject().SetActive(showDebugButtons);
    ui.HideUIButton->GetGameObject().SetActive(showDebugButtons);
}

void MainScreenBuilder::BuildOverlay(Transform& canvas, UIManager& ui) {
    // The safe area, as the counters' layers: the coins measure from its lower-left corner, as
    // the counters do from their layers'.
    RectTransform& coins = K::Fill("PopMoneyEffect", canvas);
    coins.SetFitsSafeArea(true);
    PopMoneyEffect& effect = coins.GetGameObject().AddComponent<PopMoneyEffect>();
    effect.popMoneyPrefab = CoinTemplate().get();
    effect.numberCoin = 8;
    ui.PopMoneyEffect = effect;
}

void MainScreenBuilder::BuildTopBar(Transform& layer, UIManager& ui) {
    // Direct children of the full-screen layer: the coins and the spending label travel to
    // these rectangles' centres.
    const K::Counter money = K::MoneyCounter(GameUiNames::money, layer);
    ui.MoneyRect = money.rect;
    ui.moneyText = money.text;
    const K::Counter tickets = K::TicketCounter(GameUiNames::tickets, layer);
    ui.TicketRect = tickets.rect;
    ui.ticketText = tickets.text;

    RectTransform& level =
        K::Place(GameUiNames::level, layer, {0.5f, 1.f}, {0.f, -205.f}, {380.f, 92.f});
    K::Decor(level, K::pill, "panel");
    ui.levelText = K::Caption(level, "Level 1", 56);

    // Outside the home screen: the settings stay at hand during a run, and pause it.
    RectTransform& setting =
        K::Place(GameUiNames::setting, layer, {1.f, 1.f}, {-100.f, -80.f}, {120.f, 120.f});
    // The gear's hole is painted in the same slate as this button; change both together.
    ui.settingButton = K::MakeButton(setting, K::slate, "circle");
    DrawGear(setting, 84.f, K::slate);
}

// From left to right within 720 units: the badge from 0 to 96, the start icons from 104 to 200,
// the bar from 200 to 560 and the end panel from 596 to 724. The pieces are placed by fixed
// numbers, so widening one means moving its neighbours.
void MainScreenBuilder::BuildCapacityBar(Transform& layer, UIManager& ui) {
    RectTransform& root = K::Place("CapacityBar", layer, {0.5f, 1.f}, {0.f, -322.f}, {720.f, 96.f});
    CapacityBar& bar = root.GetGameObject().AddComponent<CapacityBar>();

    RectTransform& badge = K::Place("Start", root, {0.f, 0.5f}, {48.f, 0.f}, {96.f, 96.f});
    bar.startImage = K::Decor(badge, K::clear);
    // Both cylinders fill the same badge, one over the other, so only one should be active at a
    // time; the steel one is shown first.
    bar.bulletStart5 = DrawCylinder("BulletStart5", badge, 96.f, kSteel);
    bar.bulletStart10 = DrawCylinder("BulletStart10", badge, 96.f, K::gold);
    bar.bulletStart10->SetActive(false);
    bar.listBulletStart = Cartridges("StartBullet", root, 104.f, kStartIcons);

    RectTransform& frame = K::Place("Bar", root, {0.f, 0.5f}, {380.f, 0.f}, {360.f, 44.f});
    K::Decor(frame, K::barBack, "bar_back");
    bar.bar = frame;
    RectTransform& fill = K::Level("Fill", frame);
    K::Decor(fill, K::gold, "bar_fill");
    bar.processBar = fill;

    RectTransform& end = K::Place("End", root, {1.f, 0.5f}, {-60.f, 0.f}, {128.f, 64.f});
    bar.finishImage = K::Decor(end, K::barBack, "panel");
    bar.listBulletEnd = Cartridges("EndBullet", end, 4.f, kEndIcons);
    ui.capacityBar = bar;
}

void MainScreenBuilder::BuildDecreaseEffect(Transform& layer, UIManager& ui) {
    RectTransform& rect =
        K::Place("DecreaseEffect", layer, {0.5f, 0.5f}, {0.f, 0.f}, {230.f, 80.f});
    K::Decor(rect, K::red, "button");
    DecreaseEffect& effect = rect.GetGameObject().AddComponent<DecreaseEffect>();
    // The order sets the index: money is 0 and the ticket is 1.
    effect.sprites = {K::Sprite("money"), K::Sprite("ticket")};
    effect.decreaseImage =
        K::Icon(K::Place("Icon", rect, {0.f, 0.5f}, {44.f, 4.f}, {60.f, 60.f}), "money", K::gold);
    RectTransform& amount = K::Fill("Amount", rect);
    // The icon spans 14 to 74 from the left, so starting the text at 80 keeps the amount clear of
    // it.
    amount.SetOffsetMin({80.f, 6.f});
    effect.decreaseAmountText = K::Write(amount, "-0", 44);
    // Hidden only once fully built; the UIManager's reference still reaches it while it is
    // inactive.
    rect.GetGameObject().SetActive(false);
    ui.DecreaseEffect = effect;
}

// Tap to start goes in before the side buttons, since it covers the whole screen and would
// otherwise take their presses. Everything hangs under one object, so hiding
// HideWhenGamePlayObject removes the home screen in one go.
Transform& MainScreenBuilder::BuildHome(Transform& layer, UIManager& ui) {
    RectTransform& home = K::Fill(GameUiNames::home, layer);
    ui.HideWhenGamePlayObject = home.GetGameObject();
    BuildTapToStart(home, ui);
    BuildSideButtons(home, ui);
    return home;
}

void MainScreenBuilder::BuildTapToStart(Transform& home, UIManager& ui) {
    // The whole screen starts the level; everything else on the home screen lies above it.
    RectTransform& tap = K::Fill(GameUiNames::tapToStart, home);
    K::Decor(tap, K::clear).raycastTarget = true;
    ui.tapToStartButton = tap.GetGameObject().AddComponent<Button>();

    // Measured from the middle, where the 3D view keeps the runner on every screen: above its
    // head, which stands about 160 units below the middle.
    RectTransform& hint = K::Place("Hint", tap, {0.5f, 0.5f}, {0.f, 100.f}, {840.f, 150.f});
    ShadowedWords(hint, "TAP TO START", 90);
    hint.GetGameObject().AddComponent<UiMotion>().pulse = 0.05f;

    // A finger's swipe along a track: steering is a sideways drag.
    RectTransform& swipe = K::Place("SwipeHint", tap, {0.5f, 0.5f}, {0.f, -255.f}, {420.f, 70.f});
    K::Decor(K::Place("Track", swipe, {0.5f, 0.5f}, {0.f, 0.f}, {360.f, 18.f}),
             {1.f, 1.f, 1.f, 0.55f}, "bar_back");
    RectTransform& knob = K::Place("Knob", swipe, {0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f});
    K::Decor(knob, K::white, "circle");
    K::Decor(K::Place("Dot", knob, {0.5f, 0.5f}, {0.f, 0.f}, {30.f, 30.f}), K::orange, "circle");
    UiMotion& sway = knob.GetGameObject().AddComponent<UiMotion>();
    sway.sway = 150.f;
    sway.periodSeconds = 1.6f;
    RectTransform& words = K::Place("Words", tap, {0.5f, 0.5f}, {0.f, -320.f}, {700.f, 60.f});
    ShadowedWords(words, "DRAG TO STEER", 40);
}

void MainScreenBuilder::BuildSideButtons(Transform& home, UIManager& ui) {
    // The sign of x picks the side: 120 anchors to the left edge and -120 to the right, so both
    // buttons sit 120 units in from their edge, with 35 free beside them.
    const auto roundButton = [&home](const std::string& name, float x, const glm::vec4& colour,
                                     const std::string& words) -> RectTransform& {
        RectTransform& rect =
            K::Place(name, home, {x < 0.f ? 1.f : 0.f, 1.f}, {x, -480.f}, {170.f, 170.f});
        K::MakeButton(rect, colour, "circle");
        // Centred 4 units above the button's bottom edge, the tag hangs 25 units below it, which
        // is why the pictures are placed above the middle.
        RectTransform& tag = K::Place("Tag", rect, {0.5f, 0.f}, {0.f, 4.f}, {176.f, 58.f});
        K::Decor(tag, K::ink, "button");
        K::Caption(tag, words, 34);
        return rect;
    };
    RectTransform& shop = roundButton(GameUiNames::shop, 120.f, K::orange, "SHOP");
    K::Icon(K::Place("Gun", shop, {0.5f, 0.5f}, {0.f, 22.f}, {130.f, 100.f}), "gun_1", K::white);
    ui.shopButton = shop.GetGameObject().GetComponent<Button>();

    RectTransform& twin = roundButton(GameUiNames::doubleGun, -120.f, K::green, "2 GUNS");
    // The back gun is added first, up and to the left, so the front one overlaps it and both stay
    // visible.
    K::Icon(K::Place("GunBack", twin, {0.5f, 0.5f}, {-12.f, 38.f}, {110.f, 80.f}), "gun_0",
            K::white);
    K::Icon(K::Place("GunFront", twin, {0.5f, 0.5f}, {12.f, 12.f}, {110.f, 80.f}), "gun_0",
            K::white);
    K::Icon(K::Place("Video", twin, {1.f, 1.f}, {-22.f, -22.f}, {64.f, 64.f}), "video", K::red);
    ui.doubleGunButton = twin.GetGameObject().GetComponent<Button>();
}

}  // namespace content
