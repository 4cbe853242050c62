/*
 * Exercises the special offer popup against stored upgrade progress, with randomly drawn offers
 * and simulated rewarded videos. The fixture keeps four upgrade items and their sprites for the
 * whole test; panels are wired to them, opened, and usually told which kind of offer to set up.
 * Progress and stats live in Prefs, which the tests write before the draw they should influence
 * and read back after a claim. Random choices are covered by repeating the draw and collecting
 * what came up. In the claim tests the ads start first, because the offer's button leads to a
 * video.
 */
#include "game/popups/PopUpSpecial.h"

#include <array>
#include <set>

#include "engine/time/Time.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"
#include "game/upgrades/UpgradeItem.h"
#include "tests/game/popups/PopupTestScene.h"

using namespace engine;

namespace {

// The order matters: items and sprites are filled in it, and TakeSteps expects its four counts in
// it.
constexpr std::array<UpgradeType, 4> kAll = {UpgradeType::POWER, UpgradeType::CAPACITY,
                                             UpgradeType::FIRERATE, UpgradeType::INCOME};

// Stores how many steps each stat has already bought. With five allowed, {4, 3, 5, 2} leaves one
// for power, two for capacity, none for fire rate and three for income.
void TakeSteps(const std::array<int, 4>& taken) {
    Prefs::SAVEPOWERPROCESS(taken[0]);
    Prefs::SAVECAPACITYPROCESS(taken[1]);
    Prefs::SAVEFIRERATEPROCESS(taken[2]);
    Prefs::SAVEINCOMEPROCESS(taken[3]);
}

// Reads the stored stat itself, not the number of steps bought, which comes from
// UpgradeItem::StoredProcess. A permanent offer moves the former, an incremental one the latter.
float Stat(UpgradeType type) {
    switch (type) {
        case UpgradeType::POWER:
            return Prefs::SAVEPOWER();
        case UpgradeType::CAPACITY:
            return Prefs::SAVECAPACITY();
        case UpgradeType::FIRERATE:
            return Prefs::SAVEFIRERATE();
        case UpgradeType::INCOME:
            return Prefs::SAVEINCOME();
    }
    return -1.f;
}

class PopUpSpecialTest : public PopupTestScene {
protected:
    PopUpSpecialTest() {
        GunData gun;
        gun.dame = 1.f;
        GameManager::Instance().listGunData = {gun};
        // Five steps per stat, with none taken, leave room for the two-step offer that the paid
        // incremental claim expects.
        Prefs::SAVEUPGRADEPROCESS(5);
        for (UpgradeType type : kAll) {
            GameObject& object =
                GameObject::Create("UpgradeItem" + std::to_string(static_cast<int>(type)));
            // The scope lasts until the end of the pass, so the item has its type before the scope
            // closes.
            World::BuildScope scope(world);
            UpgradeItem& item = object.AddComponent<UpgradeItem>();
            item.type = type;
            items.push_back(item);
            sprites.push_back(MakeSprite("Upgrade" + std::to_string(static_cast<int>(type))));
        }
        // The items get a frame of their own before a test builds a panel that refers to them.
        Frame();
    }

    // The pages and the claim button wait hidden until the offer is set up.
    PopUpSpecial& MakePanel() {
        RectTransform& rect = MakePanelRect("PopUpSpecial");
        GameObject& object = rect.GetGameObject();
        // This scope stays open until the return, by which time the references are set and the
        // object is inactive.
        World::BuildScope scope(world);
        PopUpSpecial& panel = object.AddComponent<PopUpSpecial>();
        panel.propNameText = MakeText("PropNameText", &rect);
        panel.propNameTextNext = MakeText("PropNameTextNext", &rect);
        panel.propImage = MakeImage("PropImage", &rect);
        panel.propImageNext = MakeImage("PropImageNext", &rect);
        panel.propIndex = MakeText("PropIndex", &rect);
        panel.propIndexNext = MakeText("PropIndexNext", &rect);
        panel.upgradeItems = items;
        panel.listSprite = sprites;
        panel.upgradeContent = Hidden(MakeRect("UpgradeContent", &rect).GetGameObject());
        panel.specialPropImage = MakeImage("SpecialPropImage", &rect);
        panel.specialPropContent = Hidden(MakeRect("SpecialPropContent", &rect).GetGameObject());
        panel.permanentlyObject = Hidden(MakeRect("Permanently", &rect).GetGameObject());
        panel.headingText = MakeText("HeadingText", &rect);
        panel.title = MakeText("Title", &rect);
        panel.claimAdsButton =
            Hidden(MakeButton("ClaimAdsButton", {540, 700}, &rect).GetGameObject())
                .GetComponent<Button>();
        panel.closeButton = MakeButton("CloseButton", {540, 400}, &rect);
        // Left inactive so that Open decides when the panel first wakes, after a test has stored
        // its progress.
        object.SetActive(false);
        return panel;
    }
    // Hands back the object it was given, so it can wrap a creation inside an assignment. Starting
    // hidden makes a later active state proof that the panel switched it on.
    static GameObject& Hidden(GameObject& object) {
        object.SetActive(false);
        return object;
    }

    // Activation and one frame make the panel draw an offer of a random kind. A test that needs a
    // certain kind sets specialType afterwards and calls Init again.
    PopUpSpecial& Open() {
        PopUpSpecial& panel = MakePanel();
        panel.GetGameObject().SetActive(true);
        Frame();
        return panel;
    }

    // A picture without a sprite gives an empty name, which fails the comparison instead of
    // dereferencing null. The image reference itself must be set.
    std::string SpriteOf(const Ref<Image>& image) const {
        return image->sprite ? image->sprite->Name() : "";
    }
    // Has to build the same name as the fixture's constructor; a type whose value is 2 gives
    // "Upgrade2".
    static std::string SpriteName(UpgradeType type) {
        return "Upgrade" + std::to_string(static_cast<int>(type));
    }

    std::vector<Ref<UpgradeItem>> items;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

// The kind is drawn as the panel opens, so every pass needs a new panel. With fair, independent
// draws, twenty passes miss one of the kinds about twice in a million runs.
TEST_F(PopUpSpecialTest, EachFreshPanelDrawsOneOfTheTwoKindsAndShowsItsPage) {
    std::set<SpecialType> drawn;
    for (int load = 0; load < 20; ++load) {
        PopUpSpecial& panel = Open();
        drawn.insert(panel.specialType);
        const bool incremental = panel.specialType == SpecialType::PROPUPGRADE;
        EXPECT_EQ(panel.upgradeContent->ActiveSelf(), incremental);
        EXPECT_EQ(panel.specialPropContent->ActiveSelf(), !incremental);
        EXPECT_TRUE(panel.permanentlyObject->ActiveSelf());
        EXPECT_TRUE(panel.claimAdsButton->GetGameObject().ActiveSelf());
        Object::DestroyImmediate(panel.GetGameObject());
    }
    EXPECT_EQ(drawn.size(), 2u) << "each kind is drawn half of the time";
}

// The limit per stat, the steps taken in kAll order, the size of the resulting offer, and the
// exact set of stats that may be offered.
struct IncrementalCase {
    const char* name;
    int allowed;
    std::array<int, 4> taken;
    int upgradeValue;
    std::set<UpgradeType> offered;
};

// A stat with two steps left shuts out those with one. Taken {4, 3, 5, 2} of five leaves 1, 2, 0
// and 3, so only capacity and income are offered, by two. Taken {4, 5, 4, 5} leaves 1, 0, 1 and 0,
// so the offer falls to one step of power or fire rate.
TEST_F(PopUpSpecialTest, IncrementalOfferTakesTwoStepsWhereTwoAreLeftElseOne) {
    using enum UpgradeType;
    const IncrementalCase cases[] = {
        {"all fresh", 5, {0, 0, 0, 0}, 2, {POWER, CAPACITY, FIRERATE, INCOME}},
        {"two left on some", 5, {4, 3, 5, 2}, 2, {CAPACITY, INCOME}},
        {"one left at most", 5, {4, 5, 4, 5}, 1, {POWER, FIRERATE}},
    };
    for (const IncrementalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SAVEUPGRADEPROCESS(c.allowed);
        TakeSteps(c.taken);
        PopUpSpecial& panel = Open();
        // Opening may have drawn the permanent kind, so the kind is forced before Init is
        // repeated.
        panel.specialType = SpecialType::PROPUPGRADE;
        std::set<UpgradeType> seen;
        // With four equally likely stats, sixty draws leave one out about once in eight million
        // runs.
        for (int draw = 0; draw < 60; ++draw) {
            panel.Init();
            seen.insert(panel.type);
            ASSERT_EQ(panel.upgradeValue, c.upgradeValue);
            const std::string& name = StringConst::UPGRADEPROPTYPE[static_cast<int>(panel.type)];
            // The expected labels come from the stored count: capacity at 3 with a two-step offer
            // reads 3 and then 5.
            const int taken = UpgradeItem::StoredProcess(panel.type);
            EXPECT_EQ(panel.propNameText->text, name);
            EXPECT_EQ(panel.propNameTextNext->text, name);
            EXPECT_EQ(SpriteOf(panel.propImage), SpriteName(panel.type));
            EXPECT_EQ(SpriteOf(panel.propImageNext), SpriteName(panel.type));
            EXPECT_EQ(panel.propIndex->text, std::to_string(taken));
            EXPECT_EQ(panel.propIndexNext->text, std::to_string(taken + c.upgradeValue));
            EXPECT_EQ(panel.headingText->text, "INCREMENTAL UPGRADE");
            EXPECT_EQ(panel.title->text,
                      "INCREASE X" + std::to_string(c.upgradeValue) + "\n" + name);
        }
        // Comparing whole sets catches a stat that is wrongly offered as well as one that never
        // comes up.
        EXPECT_EQ(seen, c.offered);
        EXPECT_TRUE(panel.upgradeContent->ActiveSelf());
        Object::DestroyImmediate(panel.GetGameObject());
    }
}

TEST_F(PopUpSpecialTest, NothingLeftToBuyTurnsTheOfferIntoThePermanentKind) {
    Prefs::SAVEUPGRADEPROCESS(3);
    // Three taken of three allowed leaves no stat with a step to sell, so Init has to switch the
    // kind itself.
    TakeSteps({3, 3, 3, 3});
    PopUpSpecial& panel = Open();
    panel.specialType = SpecialType::PROPUPGRADE;
    panel.Init();
    EXPECT_EQ(panel.specialType, SpecialType::SPECIALPROP);
    EXPECT_EQ(panel.upgradeValue, 1);
    EXPECT_TRUE(panel.specialPropContent->ActiveSelf());
}

TEST_F(PopUpSpecialTest, PermanentOfferIsAlwaysPlusOneOfAnyStat) {
    // Indexed by the numeric value of the drawn type, so the rows must follow the enum's
    // numbering.
    const std::pair<const char*, const char*> texts[] = {
        {"POWER UPGRADE!", "PERMANENTLY\n+1 POWER"},
        {"CAPACITY UPGRADE!", "PERMANENTLY\n+1 CAPACITY"},
        {"FIRE RATE UPGRADE!", "PERMANENTLY\n+1 FIRE RATE"},
        {"INCOME UPGRADE!", "PERMANENTLY\n+1 INCOME"},
    };
    // Fire rate has used all five steps here and must still come up, since permanent offers ignore
    // the step limit.
    TakeSteps({1, 2, 5, 0});
    PopUpSpecial& panel = Open();
    std::set<UpgradeType> seen;
    for (int draw = 0; draw < 60; ++draw) {
        panel.InitSpecialProp();
        seen.insert(panel.type);
        const auto& [heading, title] = texts[static_cast<int>(panel.type)];
        ASSERT_EQ(panel.upgradeValue, 1);
        EXPECT_EQ(panel.headingText->text, heading);
        EXPECT_EQ(panel.title->text, title);
        EXPECT_EQ(SpriteOf(panel.specialPropImage), SpriteName(panel.type));
    }
    EXPECT_EQ(seen.size(), 4u);
}

struct SpecialClaimCase {
    const char* name;
    Video video;
    SpecialType kind;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const SpecialClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class PopUpSpecialClaimTest : public PopUpSpecialTest,
                              public testing::WithParamInterface<SpecialClaimCase> {};

// A paid incremental claim adds two steps. A paid permanent one leaves the steps alone, raises the
// stat by 1 and publishes the gun topic once. Without payment nothing changes and the popup stays
// open.
TEST_P(PopUpSpecialClaimTest, RaisesTheOfferedUpgradeAndClosesOnlyWhenTheVideoPays) {
    const SpecialClaimCase& c = GetParam();
    StartAds(c.video);
    PopUpSpecial& panel = Open();
    panel.specialType = c.kind;
    panel.Init();
    // The type is kept along with the values before the tap, so the later checks concern the stat
    // that was on offer.
    const UpgradeType type = panel.type;
    const int stepsBefore = UpgradeItem::StoredProcess(type);
    const float statBefore = Stat(type);
    TopicCounter gunUpgrades(ObserverKey::UpgradeGun);
    // Starting from a paused game makes the time scale telling: 1 afterwards means the paid claim
    // resumed play, 0 that it is still paused.
    GameManager::Instance().Pause();

    Tap(*panel.claimAdsButton);
    WaitOutTheVideo();

    const bool paid = c.video == Video::Pays;
    const bool incremental = c.kind == SpecialType::PROPUPGRADE;
    EXPECT_EQ(UpgradeItem::StoredProcess(type), stepsBefore + (paid && incremental ? 2 : 0));
    if (!incremental) {
        EXPECT_FLOAT_EQ(Stat(type), statBefore + (paid ? 1.f : 0.f));
        EXPECT_EQ(gunUpgrades.count, paid ? 1 : 0);
    }
    EXPECT_EQ(EventCount("Reward_PopUpSpecial"), paid ? 1 : 0);
    EXPECT_EQ(panel.GetGameObject().ActiveSelf(), !paid);
    EXPECT_EQ(Time::timeScale, paid ? 1.f : 0.f);
    // After a failed video the player must be able to press the button again.
    if (!paid) {
        EXPECT_TRUE(panel.claimAdsButton->Interactable());
    }
}

// The names become test name suffixes, so they must be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Videos, PopUpSpecialClaimTest,
    testing::Values(
        SpecialClaimCase{"PermanentPays", Video::Pays, SpecialType::SPECIALPROP},
        SpecialClaimCase{"IncrementalPays", Video::Pays, SpecialType::PROPUPGRADE},
        SpecialClaimCase{"PermanentClosesEarly", Video::ClosesEarly, SpecialType::SPECIALPROP},
        SpecialClaimCase{"IncrementalUnavailable", Video::Unavailable, SpecialType::PROPUPGRADE}),
    [](const testing::TestParamInfo<SpecialClaimCase>& info) { return info.param.name; });

}  // namespace
