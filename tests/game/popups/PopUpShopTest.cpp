/*
 * Checks the shop panel: the weapon cards it makes from the gun catalogue, selecting a gun,
 * switching tabs, and the money and ticket counters. The fixture supplies a catalogue and a card
 * template, and MakeShop builds an inactive shop whose first tab holds the weapon page. Open
 * switches it on and runs two frames, after which tests find cards by gun id. Ownership, the
 * current gun and the counters come from Prefs. The weapon page pointer refers to the shop built
 * last, so cards can be looked up only while that shop exists.
 */
#include "game/popups/PopUpShop.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Template.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"
#include "game/popups/ItemWeaponShop.h"
#include "game/popups/ShopWeapon.h"
#include "tests/game/popups/PopupTestScene.h"

using namespace engine;

namespace {

// Replaces the whole catalogue, so a test can call it again with another count before opening the
// shop. Power is id + 1, which makes it differ from gun to gun: gun 2 has power 3. Fire rate and
// range are the same for all.
void SetGuns(int count) {
    std::vector<GunData>& guns = GameManager::Instance().listGunData;
    guns.clear();
    for (int id = 0; id < count; ++id) {
        GunData gun;
        gun.id = id;
        gun.image = std::make_shared<Sprite>("Gun" + std::to_string(id), glm::vec2(64.f));
        gun.dame = static_cast<float>(id + 1);
        gun.fireRate = 1.5f;
        gun.bulletDistance = 30.f;
        guns.push_back(gun);
    }
}

// The shop with two tabs, the weapon page first, as the main screen's shop button finds it.
class PopUpShopTest : public PopupTestScene {
protected:
    PopUpShopTest() {
        SetGuns(4);
        // One card per row of the list, each with its select button at the card's right.
        cardTemplate = std::make_unique<Template>("Card", [this](Transform* parent) -> GameObject& {
            RectTransform& card = MakeRect("Card", parent);
            card.SetAnchorMin({0, 0});
            card.SetAnchorMax({0, 0});
            card.SetSizeDelta({1000, 200});
            // Stacks the cards upwards by the number made so far: y is 300, 550, 800 and so on.
            // The step of 250 against a card height of 200 leaves a gap of 50, so a tap on one
            // card's button cannot land on its neighbour.
            card.SetAnchoredPosition({540, 300.f + 250.f * static_cast<float>(cardsMade++)});
            ItemWeaponShop& item = card.GetGameObject().AddComponent<ItemWeaponShop>();
            item.weaponImage = MakeImage("WeaponImage", &card);
            item.powerText = MakeText("PowerText", &card);
            item.fireRateText = MakeText("FireRateText", &card);
            item.rangeText = MakeText("RangeText", &card);
            item.SelectButton = MakeButton("SelectButton", {850, 100}, &card);
            item.SelectButtonText =
                MakeText("SelectButtonText", &item.SelectButton->GetTransform());
            return card.GetGameObject();
        });
    }

    // Restarts the row count, so that the cards of a second shop in the same test begin at the
    // first row again.
    PopUpShop& MakeShop() {
        cardsMade = 0;
        RectTransform& rect = MakePanelRect("PopUpShop");
        GameObject& object = rect.GetGameObject();
        World::BuildScope scope(world);
        PopUpShop& shop = object.AddComponent<PopUpShop>();
        shop.closeButton = MakeButton("CloseButton", {540, 1500}, &rect);
        for (int tab = 0; tab < 2; ++tab) {
            Button& button =
                MakeButton("TabButton" + std::to_string(tab), {300.f + 400.f * tab, 1700}, &rect);
            // The heights and the active page must agree from the start: tab 0 is open at 60, and
            // tab 1 is closed at 45.
            RectTransform::Of(button.GetGameObject())
                ->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, tab == 0 ? 60 : 45);
            shop.listTabButton.push_back(button);
            RectTransform& page = MakeRect("Tab" + std::to_string(tab), &rect);
            page.SetAnchorMin({0, 0});
            page.SetAnchorMax({1, 1});
            page.SetSizeDelta({0, 0});
            page.GetGameObject().SetActive(tab == 0);
            shop.listTab.push_back(page.GetGameObject());
        }
        // Kept as a plain pointer for Cards. It dangles once the shop is destroyed, until the next
        // MakeShop sets it again.
        weaponPage = &shop.listTab[0]->AddComponent<ShopWeapon>();
        weaponPage->weaponShopItemPrefab = cardTemplate;
        weaponPage->itemParent = shop.listTab[0]->GetTransform();
        shop.moneyText = MakeText("MoneyText", &rect);
        shop.ticketText = MakeText("TicketText", &rect);
        object.SetActive(false);
        return shop;
    }

    PopUpShop& Open() {
        PopUpShop& shop = MakeShop();
        shop.GetGameObject().SetActive(true);
        Frame();
        Frame();
        return shop;
    }

    // Returns the cards in the order of the parent's children, which the catalogue order test
    // relies on. Children without the card component are skipped.
    std::vector<ItemWeaponShop*> Cards() const {
        std::vector<ItemWeaponShop*> cards;
        for (Transform* child : weaponPage->itemParent->Children()) {
            if (auto* card = child->GetGameObject().GetComponent<ItemWeaponShop>()) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    ItemWeaponShop& Card(int gunId) const {
        for (ItemWeaponShop* card : Cards()) {
            if (card->id == gunId) {
                return *card;
            }
        }
        // A missing card ends the test with a message that names the gun, rather than handing back
        // a null to be used.
        throw std::runtime_error("no card for gun " + std::to_string(gunId));
    }

    // Reads the height from the resulting rect, so it reflects the size the shop gave the button.
    static float Height(const Ref<Button>& button) {
        return RectTransform::Of(button->GetGameObject())->GetRect().height;
    }

    std::shared_ptr<Template> cardTemplate;
    int cardsMade = 0;
    ShopWeapon* weaponPage = nullptr;
};

// Gun 0 gets no card: four guns give cards 1, 2 and 3, and a catalogue holding just gun 0 gives
// none.
TEST_F(PopUpShopTest, WeaponPageMakesOneCardPerGunButTheFirstInCatalogueOrder) {
    const std::pair<int, std::vector<int>> catalogues[] = {{1, {}}, {4, {1, 2, 3}}};
    for (const auto& [guns, ids] : catalogues) {
        SCOPED_TRACE(std::to_string(guns) + " guns");
        SetGuns(guns);
        PopUpShop& shop = Open();
        std::vector<int> shown;
        for (const ItemWeaponShop* card : Cards()) {
            shown.push_back(card->id);
        }
        EXPECT_EQ(shown, ids);
        // Card throws for an unknown gun, so the texts are checked only for the catalogue that has
        // gun 2.
        if (!ids.empty()) {
            const ItemWeaponShop& card = Card(2);
            EXPECT_EQ(card.powerText->text, "Power +3");
            EXPECT_EQ(card.fireRateText->text, "Fire rate +1.5");
            EXPECT_EQ(card.rangeText->text, "Range +30");
            EXPECT_EQ(card.weaponImage->sprite->Name(), "Gun2");
        }
        Object::DestroyImmediate(shop.GetGameObject());
    }
}

// The two inputs act separately: buttonShown follows owned, while buttonUsable and the label
// follow current.
struct CardCase {
    bool owned;
    bool current;
    bool buttonShown;
    bool buttonUsable;
    const char* label;
};

TEST_F(PopUpShopTest, CardFollowsOwnershipAndTheCurrentGun) {
    const CardCase cases[] = {
        {false, false, false, true, "Select"},
        {true, false, true, true, "Select"},
        {true, true, true, false, "Selected"},
        // The current gun without its owned flag set: picture and stats only.
        {false, true, false, false, "Selected"},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(std::string(c.owned ? "owned" : "not owned") +
                     (c.current ? ", current" : ", not current"));
        // Both values are saved before Open, so the card has to show them from the start. When gun
        // 2 is not current, gun 0 is, which has no card of its own.
        Prefs::SET_WEAPON_OWNED(2, c.owned ? 1 : 0);
        Prefs::SAVEGUNID(c.current ? 2 : 0);
        PopUpShop& shop = Open();
        const ItemWeaponShop& card = Card(2);
        EXPECT_EQ(card.SelectButton->GetGameObject().ActiveSelf(), c.buttonShown);
        EXPECT_EQ(card.SelectButton->Interactable(), c.buttonUsable);
        EXPECT_EQ(card.SelectButtonText->text, c.label);
        Object::DestroyImmediate(shop.GetGameObject());
    }
}

// Starts on gun 1 and taps gun 2, gun 1 and then gun 3. The first two are owned, so each becomes
// current. Gun 3 is not owned and its button is hidden, so gun 1 stays current.
TEST_F(PopUpShopTest, SelectingAnOwnedGunMakesItCurrentAndRestartsItsUpgrades) {
    Prefs::SET_WEAPON_OWNED(1, 1);
    Prefs::SET_WEAPON_OWNED(2, 1);
    Prefs::SAVEGUNID(1);
    Open();
    // Created after the shop is open, so it counts just the changes made by the taps.
    TopicCounter gunChanges(ObserverKey::UpgradeGun);
    const struct {
        int gun;
        int expectedCurrent;
    } taps[] = {{2, 2}, {1, 1}, {3, 1}};
    for (const auto& tap : taps) {
        SCOPED_TRACE("tap the card of gun " + std::to_string(tap.gun));
        // Set again before each tap, because a successful selection clears them. All four must be
        // nonzero, or the check below could not tell cleared values from untouched ones.
        Prefs::SAVEPOWERPROCESS(3);
        Prefs::SAVECAPACITYPROCESS(2);
        Prefs::SAVEFIRERATEPROCESS(1);
        Prefs::SAVEINCOMEPROCESS(3);
        Tap(*Card(tap.gun).SelectButton);
        EXPECT_EQ(Prefs::SAVEGUNID(), tap.expectedCurrent);
        const bool changed = tap.gun == tap.expectedCurrent;
        for (int taken : {Prefs::SAVEPOWERPROCESS(), Prefs::SAVECAPACITYPROCESS(),
                          Prefs::SAVEFIRERATEPROCESS(), Prefs::SAVEINCOMEPROCESS()}) {
            EXPECT_EQ(taken == 0, changed);
        }
        // The expected value is the current gun's id plus 3: 5 after the first tap, 4 after the
        // second, and still 4 after the tap that changes nothing.
        EXPECT_EQ(Prefs::SAVEUPGRADEPROCESS(), tap.expectedCurrent + 3);
        // The shop is not reopened between taps, so both cards must update in place: the one that
        // gained the selection and the one that lost it.
        for (int gun : {1, 2}) {
            const ItemWeaponShop& card = Card(gun);
            const bool current = gun == tap.expectedCurrent;
            EXPECT_EQ(card.SelectButton->Interactable(), !current) << "gun " << gun;
            EXPECT_EQ(card.SelectButtonText->text, current ? "Selected" : "Select")
                << "gun " << gun;
        }
    }
    EXPECT_EQ(gunChanges.count, 2) << "the hidden button of a gun not owned takes no tap";
    EXPECT_EQ(SoundsPlayed(StringConst::SOUND_CLICK), 0) << "selecting is silent";
}

TEST_F(PopUpShopTest, TabButtonsSwitchPagesAndStandTallerWhenOpen) {
    PopUpShop& shop = Open();
    // The clicks add up over the whole test. The second row taps the tab that is already open: the
    // page and heights stay as they are, but the click still sounds.
    const struct {
        int tab;
        int clicks;
    } taps[] = {{1, 1}, {1, 2}, {0, 3}};
    for (const auto& tap : taps) {
        SCOPED_TRACE("tab " + std::to_string(tap.tab));
        Tap(*shop.listTabButton[tap.tab]);
        for (int tab = 0; tab < 2; ++tab) {
            EXPECT_EQ(shop.listTab[tab]->ActiveSelf(), tab == tap.tab) << "page " << tab;
            EXPECT_FLOAT_EQ(Height(shop.listTabButton[tab]), tab == tap.tab ? 60.f : 45.f);
        }
        EXPECT_EQ(SoundsPlayed(StringConst::SOUND_CLICK), tap.clicks);
    }
}

// The texts must be read again from Prefs when a notification arrives, and not taken from the
// value sent with it.
TEST_F(PopUpShopTest, CountersShowTheStoredValuesWhateverThePayload) {
    Prefs::SAVEMONEY(1500.f);
    Prefs::SAVETICKET(3);
    PopUpShop& shop = Open();
    EXPECT_EQ(shop.moneyText->text, "1500");
    EXPECT_EQ(shop.ticketText->text, "3");

    // Saving alone must refresh the text, as the test sends no notification and runs no frame
    // before the check.
    Prefs::SAVEMONEY(12.5f);
    EXPECT_EQ(shop.moneyText->text, "12.5");
    // Writes to the store directly and then notifies by hand, so the stored 7 and the sent 999
    // differ and the text shows which one was used.
    world.Prefs().SetInt(StringConst::SAVETICKET, 7);
    Observer::Instance().Notify(ObserverKey::Ticket, 999);
    EXPECT_EQ(shop.ticketText->text, "7");
    // Sends a bool where an amount might be expected, and the counter must still show the stored
    // 12.5.
    Observer::Instance().Notify(ObserverKey::Money, true);
    EXPECT_EQ(shop.moneyText->text, "12.5");

    GameManager::Instance().Pause();
    Tap(*shop.closeButton);
    EXPECT_FALSE(shop.GetGameObject().ActiveSelf());
    EXPECT_EQ(Time::timeScale, 1.f);
}

}  // namespace
