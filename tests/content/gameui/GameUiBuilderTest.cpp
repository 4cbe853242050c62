/*
 * Builds the game's whole UI in a throwaway world and checks it from outside: references are set,
 * names are unique, controls can be pressed and rectangles keep their distances. A typical test
 * writes the saved values or safe insets it needs, calls Build, then steps some frames so
 * components have run before anything is measured. Layout is read in screen pixels through
 * ScreenRect and divided by the canvas scale where a distance is meant in canvas units. Touch is
 * judged by what the event system's raycast hits. Screen size, insets and the fullscreen choice
 * are set through static calls and outlive a world, so the fixtures put them back.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "content/gameui/GameUiNames.h"
#include "engine/core/Template.h"
#include "engine/io/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/level/ButtonMove.h"
#include "game/popups/ItemWeaponShop.h"
#include "game/popups/PopUpLevelComplete.h"
#include "game/popups/PopUpReward.h"
#include "game/popups/PopUpSetting.h"
#include "game/popups/PopUpShop.h"
#include "game/popups/PopUpSpecial.h"
#include "game/popups/ShopWeapon.h"
#include "game/upgrades/CapacityBar.h"
#include "game/upgrades/DecreaseEffect.h"
#include "game/upgrades/PopMoneyEffect.h"
#include "game/upgrades/PopMoneyItem.h"
#include "game/upgrades/UpgradeBar.h"
#include "game/upgrades/UpgradeItem.h"
#include "tests/content/gameui/GameUiTestScene.h"

using namespace engine;
using content::GameUiNames;

namespace {

// An empty list passes, because all_of is true when there is nothing to test. Callers therefore
// pair this with a check on the size or on emptiness, or a popup whose list was never filled would
// count as wired.
template <class T>
bool All(const std::vector<Ref<T>>& list) {
    return std::all_of(list.begin(), list.end(), [](const Ref<T>& ref) { return bool(ref); });
}

// The references are followed without a null check, so this needs a finished Build that set all
// five popups. It returns the objects rather than the components because the tests switch them on
// and off and read their names.
std::vector<GameObject*> Popups(UIManager& ui) {
    return {&ui.popUpShop->GetGameObject(), &ui.popUpSetting->GetGameObject(),
            &ui.popUpLevelComplete->GetGameObject(), &ui.popUpSpecial->GetGameObject(),
            &ui.popUpReward->GetGameObject()};
}

// Containment in pixels, with half a pixel of slack on each side for rounding in the layout. With
// an area of x 0 and width 100, a rectangle reaching from -0.4 to 100.4 still counts as inside,
// while one starting at -0.6 does not. Calling it both ways round tests that two rectangles are
// equal within that slack.
bool Inside(const Rect& area, const Rect& rect) {
    constexpr float kSlack = 0.5f;
    return rect.x >= area.x - kSlack && rect.y >= area.y - kSlack &&
           rect.x + rect.width <= area.x + area.width + kSlack &&
           rect.y + rect.height <= area.y + area.height + kSlack;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap. With a at x 0,
// width 10, and b at x 10, the test b.x < a.x + a.width becomes 10 < 10 and fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Every object with a button under `root`, hidden ones included.
std::vector<Button*> Buttons(const GameObject& root) {
    return root.GetComponentsInChildren<Button>(true);
}

class GameUiBuilderTest : public GameUiTestScene {};

// The bool of each reference is taken before any of them is followed, so the table itself cannot
// crash on a missing one and the report lists each gap by field name.
TEST_F(GameUiBuilderTest, WiresEveryReferenceOfTheMainScreen) {
    Build();
    UIManager& ui = Ui();
    ExpectWired("UIManager", {{"moneyText", bool(ui.moneyText)},
                              {"ticketText", bool(ui.ticketText)},
                              {"levelText", bool(ui.levelText)},
                              {"settingButton", bool(ui.settingButton)},
                              {"tapToStartButton", bool(ui.tapToStartButton)},
                              {"shopButton", bool(ui.shopButton)},
                              {"doubleGunButton", bool(ui.doubleGunButton)},
                              {"HideWhenGamePlayObject", bool(ui.HideWhenGamePlayObject)},
                              {"TicketRect", bool(ui.TicketRect)},
                              {"MoneyRect", bool(ui.MoneyRect)},
                              {"popUpShop", bool(ui.popUpShop)},
                              {"popUpSetting", bool(ui.popUpSetting)},
                              {"popUpLevelComplete", bool(ui.popUpLevelComplete)},
                              {"popUpSpecial", bool(ui.popUpSpecial)},
                              {"popUpReward", bool(ui.popUpReward)},
                              {"capacityBar", bool(ui.capacityBar)},
                              {"PopMoneyEffect", bool(ui.PopMoneyEffect)},
                              {"DecreaseEffect", bool(ui.DecreaseEffect)},
                              {"HackButton", bool(ui.HackButton)},
                              {"HideUIButton", bool(ui.HideUIButton)},
                              {"UIGame", bool(ui.UIGame)}});
    // ExpectWired records failures but lets the test go on, so the three references followed below
    // need this fatal check. Without it a missing effect would end the run with a null access
    // instead of a message.
    ASSERT_TRUE(ui.capacityBar && ui.PopMoneyEffect && ui.DecreaseEffect);

    // The table above showed only that something is assigned here. The cast checks the actual type
    // of the component, and its result gives access to the capacity bar's own fields.
    auto* capacity = dynamic_cast<CapacityBar*>(ui.capacityBar.Get());
    ASSERT_NE(capacity, nullptr) << "the in-run bar must be the capacity bar";
    ExpectWired(
        "CapacityBar",
        {{"processBar", bool(capacity->processBar)},
         {"bar", bool(capacity->bar)},
         {"bulletStart5", bool(capacity->bulletStart5)},
         {"bulletStart10", bool(capacity->bulletStart10)},
         {"4 start icons", capacity->listBulletStart.size() >= 4 && All(capacity->listBulletStart)},
         {"5 end icons", capacity->listBulletEnd.size() >= 5 && All(capacity->listBulletEnd)}});
    // The order of the sprites matters: index 0 must be money and index 1 the ticket. The size is
    // tested first in each condition, so a list that is too short fails the check without being
    // indexed. The expected sprites are the ones the fixture's constructor registered under the
    // same paths.
    const DecreaseEffect& spend = *ui.DecreaseEffect;
    ExpectWired(
        "DecreaseEffect",
        {{"decreaseAmountText", bool(spend.decreaseAmountText)},
         {"decreaseImage", bool(spend.decreaseImage)},
         {"money sprite", spend.sprites.size() == 2 &&
                              spend.sprites[0] == Resources::Load<Sprite>("Textures/money")},
         {"ticket sprite", spend.sprites.size() == 2 &&
                               spend.sprites[1] == Resources::Load<Sprite>("Textures/ticket")}});
    // A template cannot be inspected like a live object, so a copy is made under the effect's own
    // transform and the copy is examined. It has to carry both the coin's component and a
    // RectTransform.
    const Template* coin = ui.PopMoneyEffect->popMoneyPrefab.Get();
    ASSERT_NE(coin, nullptr);
    GameObject& made = coin->Instantiate(&ui.PopMoneyEffect->GetTransform());
    EXPECT_NE(made.GetComponent<PopMoneyItem>(), nullptr);
    EXPECT_NE(RectTransform::Of(made), nullptr);
    EXPECT_NE(built.dragSurface.Get(), nullptr);
}

// One table per popup, so a failure names the popup and the field. List entries check size and
// contents together: the level complete popup needs six boundaries in ascending order for its five
// labels and five multiples, since n segments have n + 1 edges.
TEST_F(GameUiBuilderTest, WiresEveryFieldOfEachPopup) {
    Build();
    UIManager& ui = Ui();
    const PopUpLevelComplete& complete = *ui.popUpLevelComplete;
    ExpectWired(
        "PopUpLevelComplete",
        {{"main", bool(complete.main)},
         {"closeButton", bool(complete.closeButton)},
         {"claimButton", bool(complete.claimButton)},
         {"claimButtonText", bool(complete.claimButtonText)},
         {"runObject", bool(complete.runObject)},
         {"runObjectParent", bool(complete.runObjectParent)},
         {"lightObject", bool(complete.lightObject)},
         {"5 textMultiples", complete.textMultiples.size() == 5 && All(complete.textMultiples)},
         {"6 ascending seperatePosition",
          complete.seperatePosition.size() == 6 &&
              std::is_sorted(complete.seperatePosition.begin(), complete.seperatePosition.end())},
         {"5 multiples", complete.multiples.size() == 5},
         {"moneyRect", bool(complete.moneyRect)},
         {"moneyText", bool(complete.moneyText)},
         {"ticketText", bool(complete.ticketText)},
         {"rewardIcon", bool(complete.rewardIcon)},
         {"filled rewardIconMask",
          complete.rewardIconMask && complete.rewardIconMask->type == Image::Type::Filled},
         {"percentText", bool(complete.percentText)}});

    // This popup has no lists or sprites of a fixed value, so a set reference is enough for each
    // of its fields.
    const PopUpReward& reward = *ui.popUpReward;
    ExpectWired("PopUpReward", {{"main", bool(reward.main)},
                                {"closeButton", bool(reward.closeButton)},
                                {"rewardIcon", bool(reward.rewardIcon)},
                                {"powerText", bool(reward.powerText)},
                                {"fireRateText", bool(reward.fireRateText)},
                                {"rangeText", bool(reward.rangeText)},
                                {"claimAdsButton", bool(reward.claimAdsButton)}});

    const PopUpSpecial& special = *ui.popUpSpecial;
    // Both flags start from the size check and are then only ever narrowed with &&. When a list
    // does not have four entries its flag is already false, so the loop's short circuit never
    // indexes that list out of range.
    bool itemsByType = special.upgradeItems.size() == 4;
    bool spritesByType = special.listSprite.size() == 4;
    const char* icons[] = {"upgrade_power", "upgrade_capacity", "upgrade_firerate",
                           "upgrade_income"};
    // The position in each list must equal the numeric value of the upgrade's type. At i = 2, for
    // example, upgradeItems[2] has to be the very item the builder reported at index 2, with a
    // type whose value is 2, and listSprite[2] has to be the sprite loaded from
    // Textures/upgrade_firerate. Reordering one list without the other breaks this pairing.
    for (std::size_t i = 0; i < 4; ++i) {
        itemsByType = itemsByType && special.upgradeItems[i] &&
                      special.upgradeItems[i] == built.upgradeItems[i].Get() &&
                      static_cast<std::size_t>(special.upgradeItems[i]->type) == i;
        spritesByType =
            spritesByType &&
            special.listSprite[i] == Resources::Load<Sprite>(std::string("Textures/") + icons[i]);
    }
    ExpectWired("PopUpSpecial", {{"main", bool(special.main)},
                                 {"closeButton", bool(special.closeButton)},
                                 {"propNameText", bool(special.propNameText)},
                                 {"propNameTextNext", bool(special.propNameTextNext)},
                                 {"propImage", bool(special.propImage)},
                                 {"propImageNext", bool(special.propImageNext)},
                                 {"propIndex", bool(special.propIndex)},
                                 {"propIndexNext", bool(special.propIndexNext)},
                                 {"upgradeItems by type", itemsByType},
                                 {"listSprite by type", spritesByType},
                                 {"upgradeContent", bool(special.upgradeContent)},
                                 {"specialPropImage", bool(special.specialPropImage)},
                                 {"specialPropContent", bool(special.specialPropContent)},
                                 {"permanentlyObject", bool(special.permanentlyObject)},
                                 {"headingText", bool(special.headingText)},
                                 {"title", bool(special.title)},
                                 {"claimAdsButton", bool(special.claimAdsButton)}});

    // The weapon page is expected on the first tab. The pointer is null when there are no tabs,
    // when the first one is unset or when it has no ShopWeapon, and the rows below test it before
    // using it, so each of these cases shows up as a failed check rather than a crash.
    const PopUpShop& shop = *ui.popUpShop;
    const ShopWeapon* weapons = shop.listTab.empty() || !shop.listTab[0]
                                    ? nullptr
                                    : shop.listTab[0]->GetComponent<ShopWeapon>();
    ExpectWired("PopUpShop",
                {{"main", bool(shop.main)},
                 {"closeButton", bool(shop.closeButton)},
                 {"one page per tab", !shop.listTab.empty() &&
                                          shop.listTab.size() == shop.listTabButton.size() &&
                                          All(shop.listTab) && All(shop.listTabButton)},
                 {"moneyText", bool(shop.moneyText)},
                 {"ticketText", bool(shop.ticketText)},
                 {"weapon page first", weapons != nullptr},
                 {"card template", weapons && weapons->weaponShopItemPrefab},
                 {"itemParent", weapons && weapons->itemParent}});

    // The on and off sprites are compared with the loaded ones and not just tested for being set,
    // so swapping the two would fail here.
    const PopUpSetting& setting = *ui.popUpSetting;
    ExpectWired(
        "PopUpSetting",
        {{"main", bool(setting.main)},
         {"closeButton", bool(setting.closeButton)},
         {"musicButton", bool(setting.musicButton)},
         {"sfxButton", bool(setting.sfxButton)},
         {"vibratorButton", bool(setting.vibratorButton)},
         {"musicImage", bool(setting.musicImage)},
         {"sfxImage", bool(setting.sfxImage)},
         {"vibratorImage", bool(setting.vibratorImage)},
         {"onSprite", setting.onSprite == Resources::Load<Sprite>("Textures/toggle_on")},
         {"offSprite", setting.offSprite == Resources::Load<Sprite>("Textures/toggle_off")}});
}

TEST_F(GameUiBuilderTest, WiresTheFourUpgradesAndTheGunBar) {
    Build();
    // The index i serves as upgrade type, as position in the name list and as position in the free
    // button's name list. All three have to keep the same order, so a new upgrade must be put at
    // the same place in each.
    for (std::size_t i = 0; i < built.upgradeItems.size(); ++i) {
        const UpgradeItem* item = built.upgradeItems[i].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(static_cast<std::size_t>(item->type), i);
        EXPECT_EQ(item->GetGameObject().Name(), GameUiNames::upgrade[i]);
        ExpectWired(
            GameUiNames::upgrade[i],
            {{"UpgradeProcessText", bool(item->UpgradeProcessText)},
             {"UpgradeMoneyRequiredText", bool(item->UpgradeMoneyRequiredText)},
             {"FreeButton", bool(item->FreeButton)},
             {"thisButton", bool(item->thisButton)},
             {"lockObject", bool(item->lockObject)},
             {"shinyEffect", bool(item->shinyEffect)},
             {"free button named", item->FreeButton && item->FreeButton->GetGameObject().Name() ==
                                                           GameUiNames::upgradeFree[i]}});
    }
    // The bar is reached through the builder's outputs, not through the UI manager, and is checked
    // before it is followed.
    const UpgradeBar* bar = built.upgradeBar.Get();
    ASSERT_NE(bar, nullptr);
    ExpectWired("UpgradeBar", {{"currentGun", bool(bar->currentGun)},
                               {"nextGun", bool(bar->nextGun)},
                               {"newGunText", bool(bar->newGunText)},
                               {"processBar", bool(bar->processBar)},
                               {"bar", bool(bar->bar)}});
}

// The state is read twice: straight after Build, before any frame has run, and again after three
// frames, when start and update code has had its chance to open something. Only the second round
// can catch a popup that shows itself.
TEST_F(GameUiBuilderTest, PopupsStartHiddenAndStayHiddenUntilAsked) {
    Build();
    for (GameObject* popup : Popups(Ui())) {
        EXPECT_FALSE(popup->ActiveSelf()) << popup->Name();
    }
    Frames(3);
    for (GameObject* popup : Popups(Ui())) {
        EXPECT_FALSE(popup->ActiveSelf()) << popup->Name() << " opened by itself";
    }
    EXPECT_FALSE(Ui().DecreaseEffect->GetGameObject().ActiveSelf());
}

// The parameter is the value passed to Build as showDebugButtons.
class DebugButtonsTest : public GameUiTestScene, public testing::WithParamInterface<bool> {};

TEST_P(DebugButtonsTest, ExistAlwaysButShowOnlyWithTheFlag) {
    // The gun count has to be spelled out here only because the debug flag is the second
    // parameter; 4 is also the default.
    Build(4, GetParam());
    Frames();
    // Both buttons have to exist in either case, as the lines below follow the references even
    // when the flag is false. The flag may change only whether they are active in the hierarchy.
    ASSERT_TRUE(Ui().HackButton && Ui().HideUIButton);
    EXPECT_EQ(Ui().HackButton->GetGameObject().ActiveInHierarchy(), GetParam());
    EXPECT_EQ(Ui().HideUIButton->GetGameObject().ActiveInHierarchy(), GetParam());
}

// testing::Bool runs the test once with false and once with true.
INSTANTIATE_TEST_SUITE_P(Flag, DebugButtonsTest, testing::Bool());

// The fullscreen switch is a fourth row of the settings, built only where the platform offers
// fullscreen (a browser), and a finger at its middle presses it.
class FullscreenRowTest : public GameUiTestScene, public testing::WithParamInterface<bool> {
protected:
    // The choice is static and would outlive this test, so a later test that builds the settings
    // would get the extra row as well. Google Test calls TearDown after the early return in the
    // test body too.
    void TearDown() override { Device::SetFullscreenChoice(std::nullopt); }
};

TEST_P(FullscreenRowTest, IsBuiltOnlyWhereOfferedAndTakesAPress) {
    if (GetParam()) {
        Device::SetFullscreenChoice(Device::FullscreenChoice{[] { return true; }, [](bool) {}});
    }
    Build();
    PopUpSetting& setting = *Ui().popUpSetting;
    // Compared with the parameter rather than with true, so the run without a choice also proves
    // that the button is absent. The check is fatal because the pressed case follows the
    // reference.
    ASSERT_EQ(bool(setting.fullscreenButton), GetParam());
    EXPECT_EQ(bool(setting.fullscreenImage), GetParam());
    if (!GetParam()) {
        return;
    }
    EXPECT_EQ(setting.fullscreenButton->GetGameObject().Name(), GameUiNames::fullscreen);
    setting.GetGameObject().SetActive(true);
    // Forty frames of 1/60 second are about 0.67 seconds, which lets the opening animation finish.
    // Measured earlier, the button's rectangle could still be moving or scaling.
    Frames(40);
    const glm::vec2 centre = RectOf(*setting.fullscreenButton).ScreenRect().Center();
    // A raycast may hit nothing, so the pointer is tested first. The graphic that is hit need not
    // be the button's own object, as a picture or label inside the button takes the press for it.
    const Graphic* hit = EventSystem::Current().Raycast(centre);
    EXPECT_TRUE(hit && hit->GetTransform().IsChildOf(setting.fullscreenButton->GetTransform()));
}

INSTANTIATE_TEST_SUITE_P(Offered, FullscreenRowTest, testing::Bool());

// Each name a scenario can tap is used by exactly one object, and every button carries a
// name from the list, the shop's cards included once the shop has made them.
TEST_F(GameUiBuilderTest, TappableAndCheckedNamesAreUniqueAndListed) {
    Build(4);
    // The shop creates its cards when it runs, not during Build, so it has to be active and
    // stepped before the names are collected.
    Ui().popUpShop->GetGameObject().SetActive(true);
    Frames();
    // The fullscreen button's name is left out on purpose: that row exists only where a fullscreen
    // choice is set, and this test sets none. A new button has to be added here, or the loop over
    // the names seen will report it.
    std::set<std::string> listed = {GameUiNames::tapToStart,
                                    GameUiNames::setting,
                                    GameUiNames::shop,
                                    GameUiNames::doubleGun,
                                    GameUiNames::hack,
                                    GameUiNames::hideUi,
                                    GameUiNames::claimVideo,
                                    GameUiNames::claim,
                                    GameUiNames::rewardClaimVideo,
                                    GameUiNames::rewardClose,
                                    GameUiNames::specialClaimVideo,
                                    GameUiNames::specialClose,
                                    GameUiNames::shopClose,
                                    GameUiNames::shopWeaponTab,
                                    GameUiNames::settingClose,
                                    GameUiNames::music,
                                    GameUiNames::sound,
                                    GameUiNames::vibration};
    listed.insert(GameUiNames::upgrade.begin(), GameUiNames::upgrade.end());
    listed.insert(GameUiNames::upgradeFree.begin(), GameUiNames::upgradeFree.end());
    // With four guns the ids run from 0 to 3, and the shop makes no card for gun 0, so the names
    // to expect are those of guns 1, 2 and 3.
    for (int gun = 1; gun < 4; ++gun) {
        listed.insert(GameUiNames::SelectGun(gun));
    }
    // Buttons are counted by name, hidden ones included, and then compared both ways: each name
    // seen must be listed and used once, and each listed name must have been seen. One direction
    // alone would miss either an unlisted button or a name nothing carries.
    std::map<std::string, int> seen;
    for (const Button* button : Buttons(built.canvas->GetGameObject())) {
        ++seen[button->GetGameObject().Name()];
    }
    for (const auto& [name, count] : seen) {
        EXPECT_EQ(count, 1) << name << " is used " << count << " times";
        EXPECT_TRUE(listed.count(name)) << name << " is not a listed name";
    }
    for (const std::string& name : listed) {
        EXPECT_TRUE(seen.count(name)) << "no button is called " << name;
    }

    // A scenario finds any object by name: none of these may have a namesake anywhere.
    std::set<std::string> checked = listed;
    checked.insert({GameUiNames::dragSurface, GameUiNames::money, GameUiNames::tickets,
                    GameUiNames::level, GameUiNames::home, GameUiNames::levelCompleteMoney,
                    GameUiNames::levelCompleteTickets, GameUiNames::shopMoney,
                    GameUiNames::shopTickets});
    checked.insert(GameUiNames::popups.begin(), GameUiNames::popups.end());
    // This count covers every transform under the canvas, not only buttons, so a label sharing a
    // button's name is caught too. Indexing the map with an absent name yields 0, so a missing
    // object fails the comparison with 1 just as a duplicate does.
    std::map<std::string, int> objects;
    for (const Transform* node :
         built.canvas->GetGameObject().GetComponentsInChildren<Transform>(true)) {
        ++objects[node->GetGameObject().Name()];
    }
    for (const std::string& name : checked) {
        EXPECT_EQ(objects[name], 1) << name;
    }
}

// A finger at the middle of any shown button presses that button, not some picture over it.
TEST_F(GameUiBuilderTest, EveryShownButtonTakesAPressAtItsCentre) {
    // Written before Build, so that anything reading the saved values while the UI is built or
    // started sees these.
    Prefs::SAVEHAVEDOUBLEGUNBUTTON(1);
    Prefs::SAVEMONEY(0.f);
    Build(4, true);
    Frames();
    // The press counts only if the graphic hit belongs to the button. A miss gives null and counts
    // as a failure, and so does a hit on some other object lying over the centre.
    const auto pressable = [](const Button& button) {
        const glm::vec2 centre = RectOf(button).ScreenRect().Center();
        const Graphic* hit = EventSystem::Current().Raycast(centre);
        return hit && hit->GetTransform().IsChildOf(button.GetTransform());
    };
    const auto expectPressable = [&](const GameObject& root) {
        for (const Button* button : Buttons(root)) {
            if (button->GetGameObject().ActiveInHierarchy()) {
                EXPECT_TRUE(pressable(*button)) << button->GetGameObject().Name();
            }
        }
    };
    // With the popups' common parent switched off, the buttons beneath it are not active in the
    // hierarchy, so the first pass covers the rest of the canvas alone. The layer has to be on
    // again before single popups are opened, as a child of an inactive parent stays inactive.
    GameObject& popupLayer = Ui().popUpShop->GetTransform().Parent()->GetGameObject();
    popupLayer.SetActive(false);
    expectPressable(built.canvas->GetGameObject());
    popupLayer.SetActive(true);
    for (GameObject* popup : Popups(Ui())) {
        SCOPED_TRACE(popup->Name());
        popup->SetActive(true);
        // Past the opening animation.
        Frames(40);
        expectPressable(*popup);
        // Each popup is closed before the next one opens, otherwise two would be shown at once and
        // one could take the presses meant for the other.
        popup->SetActive(false);
    }
}

// Every shown control takes a finger: a press anywhere in a square of 120 canvas units round
// its middle (44 pixels on a 390-pixel-wide phone) reaches it, on the reference screen and on
// a tall phone, small-looking buttons included.
TEST_F(GameUiBuilderTest, EveryShownButtonTakesAFingerSizedPress) {
    // In canvas units. The lambda below can read it without a capture because it is a constexpr
    // value.
    constexpr float kFinger = 120.f;
    Prefs::SAVEHAVEDOUBLEGUNBUTTON(1);
    Prefs::SAVEMONEY(0.f);
    Build(4, true);
    Frames();
    const auto missedPoints = [](const Button& button) {
        const glm::vec2 centre = RectOf(button).ScreenRect().Center();
        // The sample points lie one unit inside the edge, at 120 / 2 - 1 = 59 canvas units from
        // the centre, so rounding at the border does not decide the result. The factor turns
        // canvas units into the pixels that the raycast expects.
        const float half = (kFinger * 0.5f - 1.f) * Canvas::ScreenScale();
        int missed = 0;
        // Nine points are tried: the centre, the four corners and the middles of the four sides.
        // The count of misses is returned instead of a bool, so a failure tells how much of the
        // square is lost.
        for (const float dx : {-half, 0.f, half}) {
            for (const float dy : {-half, 0.f, half}) {
                const Graphic* hit = EventSystem::Current().Raycast(centre + glm::vec2(dx, dy));
                missed += hit && hit->GetTransform().IsChildOf(button.GetTransform()) ? 0 : 1;
            }
        }
        return missed;
    };
    const auto expectFingerSized = [&](const GameObject& root) {
        for (const Button* button : Buttons(root)) {
            if (button->GetGameObject().ActiveInHierarchy()) {
                EXPECT_EQ(missedPoints(*button), 0) << button->GetGameObject().Name();
            }
        }
    };
    GameObject& popupLayer = Ui().popUpShop->GetTransform().Parent()->GetGameObject();
    for (const glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(390, 844)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // The UI is not rebuilt for the second size, so this also checks that an existing layout
        // follows a resize. No frame is stepped before the main screen is measured, which means
        // the rectangles have to be right without one.
        Screen::SetSize(size.x, size.y);
        popupLayer.SetActive(false);
        expectFingerSized(built.canvas->GetGameObject());
        popupLayer.SetActive(true);
        for (GameObject* popup : Popups(Ui())) {
            SCOPED_TRACE(popup->Name());
            popup->SetActive(true);
            Frames(40);
            expectFingerSized(*popup);
            popup->SetActive(false);
        }
    }
}

// The first object of that name at or under `root`.
const Transform* DescendantNamed(const Transform& root, const std::string& name) {
    // The search is depth first and looks at the root before its children, so with several matches
    // the one met first in that order wins. Null comes back when nothing matches.
    if (root.GetGameObject().Name() == name) {
        return &root;
    }
    for (const Transform* child : root.Children()) {
        if (const Transform* found = DescendantNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// On every portrait shape the game fills, with a notch and a home bar or without: all of the
// main screen lies in the safe area, the top bar keeps its distance from the safe area's top
// edge and the upgrade panel from its bottom edge, in canvas units, and what stands over the
// 3D view (the start hint, the popups' cards) keeps its place from the middle.
TEST_F(GameUiBuilderTest, EdgesFollowTheSafeAreaAndTheMiddleStaysPut) {
    // One UI is built and then measured on all the screens below, so the layout must adapt to each
    // change of size and insets.
    Prefs::SAVEHAVEDOUBLEGUNBUTTON(1);
    Build();
    Frames();
    const Transform& layer = Ui().UIGame->GetTransform();
    // The three results are followed at once, so the names Hint, UpgradePanel and Card have to
    // exist below these roots. Renaming one of them in the builder means changing it here.
    const RectTransform& hint = *RectTransform::Of(DescendantNamed(layer, "Hint")->GetGameObject());
    const RectTransform& panel =
        *RectTransform::Of(DescendantNamed(layer, "UpgradePanel")->GetGameObject());
    const RectTransform& card = *RectTransform::Of(
        DescendantNamed(Ui().popUpLevelComplete->GetTransform(), "Card")->GetGameObject());
    const struct {
        int width, height;
        glm::vec4 insets;  // left, bottom, right, top
    } cases[] = {{1080, 1920, {0, 0, 0, 0}},
                 {1170, 2532, {0, 102, 0, 141}},
                 {1080, 2340, {0, 90, 0, 120}},
                 {1000, 2400, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        // The arguments are left, bottom, right and top, in the order of the vector's components.
        // On the 1170 x 2532 screen the insets of 102 and 141 leave a safe area 2532 - 102 - 141 =
        // 2289 pixels high, starting at y = 102.
        Screen::SetSafeInsets(c.insets.x, c.insets.y, c.insets.z, c.insets.w);
        const Rect safe = Screen::SafeArea();
        const float scale = Canvas::ScreenScale();
        // Hidden graphics are not asked for here, unlike in the searches for buttons, so only what
        // the main screen shows has to fit.
        for (const Graphic* graphic : layer.GetGameObject().GetComponentsInChildren<Graphic>()) {
            EXPECT_TRUE(Inside(safe, RectOf(*graphic).ScreenRect()))
                << graphic->GetGameObject().Name();
        }
        const Rect money = Ui().MoneyRect->ScreenRect();
        const Rect setting = RectOf(*Ui().settingButton).ScreenRect();
        // Y grows upwards, so Max().y is a rectangle's top edge and y its bottom. Dividing the
        // pixel gap by the scale gives canvas units, which is why the same 32, 40 and 172 hold on
        // every screen in the table.
        EXPECT_NEAR((safe.Max().y - money.Max().y) / scale, 32.f, 0.5f) << "money below the top";
        EXPECT_NEAR((safe.Max().x - setting.Max().x) / scale, 40.f, 0.5f) << "setting at the right";
        EXPECT_NEAR((panel.ScreenRect().y - safe.y) / scale, 172.f, 0.5f)
            << "cards above the bottom";
        // The offset is taken from the centre of the safe area, not of the screen. With unequal
        // insets the two differ: for 102 at the bottom and 141 at the top, the safe centre lies
        // 19.5 pixels lower.
        const glm::vec2 fromMiddle = (hint.ScreenRect().Center() - safe.Center()) / scale;
        EXPECT_NEAR(fromMiddle.x, 0.f, 0.5f);
        EXPECT_NEAR(fromMiddle.y, 100.f, 0.5f) << "the hint over the runner";
        const glm::vec2 cardFromMiddle = (card.ScreenRect().Center() - safe.Center()) / scale;
        EXPECT_NEAR(cardFromMiddle.x, 0.f, 0.5f);
        EXPECT_NEAR(cardFromMiddle.y, 80.f, 0.5f) << "the level complete card";
    }
}

TEST_F(GameUiBuilderTest, ADragStartedOnTapToStartStartsTheLevelAndKeepsSteering) {
    Build();
    Frames();
    EventSystem& events = EventSystem::Current();
    const glm::vec2 start = RectOf(*Ui().tapToStartButton).ScreenRect().Center();
    // Makes sure the press really starts on the tap button. If something else lay on top, the
    // steps below would test a different path.
    ASSERT_TRUE(
        events.Raycast(start)->GetTransform().IsChildOf(Ui().tapToStartButton->GetTransform()));
    // The level has to be running after the press and the first move, while the finger is still
    // down. The release comes only after the checks, so a start that waited for it would fail.
    events.PointerDown(start);
    events.PointerMove(start + glm::vec2(30.f, 0.f));
    EXPECT_FALSE(Ui().HideWhenGamePlayObject->ActiveInHierarchy());
    const ButtonMove& steering = *built.dragSurface;
    // The same gesture must also reach the steering component, although it began on the button.
    // The second move shows that the drag stays connected once the start button's part of the
    // screen is hidden, and not just for the event that started the level.
    EXPECT_EQ(steering.lastPosition, start + glm::vec2(30.f, 0.f));
    events.PointerMove(start + glm::vec2(90.f, 5.f));
    EXPECT_EQ(steering.lastPosition, start + glm::vec2(90.f, 5.f));
    events.PointerUp(start + glm::vec2(90.f, 5.f));
}

// The coins measure their start and end from the lower-left corner of each rectangle's parent
// and fly in their own layer's space, and the spending label rises from a counter measured
// from the centre of the counter's parent: each pair must share one frame, the safe area.
TEST_F(GameUiBuilderTest, EffectsAndTheirEndsShareOneFrame) {
    // Unequal insets at top and bottom make the safe area differ from the full screen in both size
    // and centre, so an object hung under the wrong parent gets a visibly different frame.
    Screen::SetSafeInsets(0.f, 70.f, 0.f, 90.f);
    Build();
    UIManager& ui = Ui();
    const PopUpLevelComplete& complete = *ui.popUpLevelComplete;
    // The rectangle of the parent is what matters, since positions are measured from it.
    const auto parentFrame = [](const Transform& child) {
        return RectTransform::Of(child.Parent()->GetGameObject())->ScreenRect();
    };
    // The coins fly inside the effect's own rectangle, so that one is taken directly. The spending
    // label moves within its parent, so for it the parent's rectangle is the frame.
    const Rect coins = RectOf(*ui.PopMoneyEffect).ScreenRect();
    const Rect spending = parentFrame(ui.DecreaseEffect->GetTransform());
    const struct {
        const char* what;
        const Transform* end;
        Rect frame;
    } ends[] = {{"coins to the main screen's counter", ui.MoneyRect.Get(), coins},
                {"coins to the popup's counter", complete.moneyRect.Get(), coins},
                {"coins from the video claim", &complete.claimButton->GetTransform(), coins},
                {"coins from the plain claim", &complete.closeButton->GetTransform(), coins},
                {"money spent", ui.MoneyRect.Get(), spending},
                {"ticket spent", ui.TicketRect.Get(), spending}};
    for (const auto& end : ends) {
        // The rectangles are compared exactly, without slack: the parent may be a different
        // object, but it has to cover the same area. Below, the height is 1920 - 70 - 90 = 1760
        // pixels.
        EXPECT_EQ(parentFrame(*end.end), end.frame) << end.what;
    }
    // The safe area, less 70 pixels at the bottom and 90 at the top.
    EXPECT_TRUE(Inside(coins, {0.f, 70.f, 1080.f, 1760.f}) &&
                Inside({0.f, 70.f, 1080.f, 1760.f}, coins))
        << "the coin layer fills the safe area";
}

// The pointer must always be over a segment, and each label over its own segment, also on a
// screen whose height is not the reference one (the panel rescales the boundaries by it).
TEST_F(GameUiBuilderTest, MultiplierSegmentsMatchTheirBoundariesOnAnyScreen) {
    // Half the reference size, set before Build so that the popup starts on this screen. The popup
    // is then activated and stepped, and the boundaries are read only after that, once they have
    // been rescaled.
    Screen::SetSize(540, 960);
    Build();
    PopUpLevelComplete& complete = *Ui().popUpLevelComplete;
    complete.GetGameObject().SetActive(true);
    Frames();
    const std::vector<float>& bounds = complete.seperatePosition;
    // Fatal, because the loop reads bounds[i + 1] up to index 5.
    ASSERT_EQ(bounds.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        // Each label fills its segment.
        const Transform& label = complete.textMultiples[i]->GetTransform();
        // The label's own position says nothing, as it is relative to its segment. The parent's
        // anchored position is the one that shares an axis with the boundaries.
        const RectTransform& segment = *RectTransform::Of(label.Parent()->GetGameObject());
        const float centre = segment.AnchoredPosition().x;
        // Segment i covers the range from bounds[i] up to but not including bounds[i + 1], so a
        // centre exactly on a shared boundary belongs to the segment on its right.
        EXPECT_GE(centre, bounds[i]) << "segment " << i;
        EXPECT_LT(centre, bounds[i + 1]) << "segment " << i;
    }
    // The pointer's two end positions have to stay within the outer boundaries, otherwise it would
    // stand over no segment at the ends of its run.
    EXPECT_GE(complete.startX, bounds.front());
    EXPECT_LT(complete.endX, bounds.back());
}

TEST_F(GameUiBuilderTest, ShopMakesOneWiredCardPerGunButTheFirstWithoutOverlap) {
    // Four guns with ids 0 to 3 give three cards. The shop has to be opened and stepped first, as
    // the cards do not exist before that.
    Build(4);
    Ui().popUpShop->GetGameObject().SetActive(true);
    Frames();
    const ShopWeapon& page = *Ui().popUpShop->listTab[0]->GetComponent<ShopWeapon>();
    const std::vector<ItemWeaponShop*> cards =
        page.itemParent->GetGameObject().GetComponentsInChildren<ItemWeaponShop>(true);
    ASSERT_EQ(cards.size(), 3u);
    const Rect area = RectOf(page).ScreenRect();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const ItemWeaponShop& card = *cards[i];
        // The cards come in the order of the guns with the first one left out, so the card at
        // index 0 belongs to gun 1 and the one at index 2 to gun 3.
        EXPECT_EQ(card.id, static_cast<int>(i) + 1);
        ExpectWired(card.GetGameObject().Name(),
                    {{"weaponImage", bool(card.weaponImage)},
                     {"powerText", bool(card.powerText)},
                     {"fireRateText", bool(card.fireRateText)},
                     {"rangeText", bool(card.rangeText)},
                     {"SelectButton", bool(card.SelectButton)},
                     {"SelectButtonText", bool(card.SelectButtonText)}});
        const Rect rect = RectOf(card).ScreenRect();
        EXPECT_TRUE(Inside(area, rect)) << card.GetGameObject().Name() << " leaves the page";
        // Comparing only with earlier cards visits each pair once and never a card with itself:
        // three cards give the pairs 1-0, 2-0 and 2-1. Cards that merely touch are accepted.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(rect, RectOf(*cards[j]).ScreenRect()))
                << card.GetGameObject().Name() << " covers " << cards[j]->GetGameObject().Name();
        }
    }
}

}  // namespace
