/*
 * Drives the popup that ends a level, from opening to payment and reload. Opening swaps the music
 * for the end tune, advances the accessory progress and sets a pointer sweeping over a bar of
 * multipliers. Claiming freezes the pointer and pays the multiplied reward if the rewarded video
 * pays; closing pays the plain one. Either payment sends coins flying, counts the money up and
 * then loads the Game scene. The buttons stay locked until the progress count ends, so tests must
 * run that time before tapping.
 */
#include "game/popups/PopUpLevelComplete.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/time/Time.h"
#include "game/core/Accessory.h"
#include "game/core/NumberFormat.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"
#include "game/screens/UIManager.h"
#include "game/upgrades/PopMoneyEffect.h"
#include "game/upgrades/PopMoneyItem.h"
#include "tests/game/popups/PopupTestScene.h"

using namespace engine;

namespace {

// A round base, so that multipliers read directly as rewards: 3 gives 300.
constexpr float kRunReward = 100.f;

class PopUpLevelCompleteTest : public PopupTestScene {
protected:
    PopUpLevelCompleteTest() {
        // An empty scene that counts its loads, which makes the reload after a payment visible
        // without building a level.
        world.Scenes().RegisterScene("Game", [this](Scene&) { ++gameLoads; });
        GameManager& game = GameManager::Instance();
        game.Reward = kRunReward;
        // Two entries per list, so ids 0 and 1 are valid and a larger one has to be clamped to 1.
        for (int id = 0; id < 2; ++id) {
            game.listGloveData.push_back(MakeAccessory<GloveData>(id, "Glove"));
            game.listTattooData.push_back(MakeAccessory<TattoData>(id, "Tattoo"));
            game.listClockData.push_back(MakeAccessory<ClockData>(id, "Clock"));
        }

        // The main screen and its coin burst, which the payment flies through.
        coinTemplate = std::make_unique<Template>("Coin", [](Transform* parent) -> GameObject& {
            GameObject& coin = GameObject::CreateWith<RectTransform>("Coin", parent);
            coin.AddComponent<Image>().raycastTarget = false;
            coin.AddComponent<PopMoneyItem>();
            return coin;
        });
        coins = &MakeRect("PopMoneyEffect").GetGameObject().AddComponent<PopMoneyEffect>();
        coins->popMoneyPrefab = coinTemplate.get();
        GameObject::Create("UIManager").AddComponent<UIManager>().PopMoneyEffect = coins;
        Frame();
    }

    // Works for the three record types alike. The sprite name joins kind and id, as in "Glove1",
    // and the icon test compares against it.
    template <class Record>
    static Record MakeAccessory(int id, const std::string& kind) {
        Record record;
        record.id = id;
        record.image = MakeSprite(kind + std::to_string(id));
        return record;
    }

    // The panel as the game scene holds it: inactive until a level ends. The pointer starts
    // at the left end of a 600 wide bar; boundaries are in screen units of a 1920 high screen.
    PopUpLevelComplete& MakePanel() {
        RectTransform& rect = MakePanelRect("PopUpLevelComplete");
        GameObject& object = rect.GetGameObject();
        World::BuildScope scope(world);
        PopUpLevelComplete& panel = object.AddComponent<PopUpLevelComplete>();
        panel.claimButton = MakeButton("ClaimButton", {540, 700}, &rect);
        panel.claimButtonText = MakeText("ClaimText", &panel.claimButton->GetTransform());
        panel.closeButton = MakeButton("CloseButton", {540, 400}, &rect);
        RectTransform& bar = MakeRect("Bar", &rect);
        bar.SetSizeDelta({600, 40});
        RectTransform& pointer = MakeRect("Pointer", &bar);
        // Anchored to the bar's left edge, so the anchored x is the distance from that end and can
        // be compared with the boundaries.
        pointer.SetAnchorMin({0, 0.5f});
        pointer.SetAnchorMax({0, 0.5f});
        pointer.SetAnchoredPosition({4, 0});
        panel.runObjectParent = bar;
        panel.runObject = pointer;
        panel.lightObject = MakeRect("Rays", &rect);
        for (int i = 0; i < 5; ++i) {
            panel.textMultiples.push_back(MakeText("Multiple" + std::to_string(i), &bar));
        }
        // Six boundaries enclose five segments: segment i runs from entry i up to entry i + 1 and
        // pays multiples[i]. On a 1920 high screen x = 250 lies between 200 and 300, segment 2,
        // which pays 5 times the reward.
        panel.seperatePosition = {10, 100, 200, 300, 400, 500};
        panel.multiples = {2, 3, 5, 3, 2};
        RectTransform& money = MakeRect("Money", &rect);
        money.SetAnchoredPosition({300, 900});
        panel.moneyRect = money;
        panel.moneyText = MakeText("MoneyText", &money);
        panel.ticketText = MakeText("TicketText", &rect);
        panel.rewardIcon = MakeImage("RewardIcon", &rect);
        Image& mask = MakeImage("RewardIconMask", &rect);
        mask.type = Image::Type::Filled;
        panel.rewardIconMask = mask;
        panel.percentText = MakeText("PercentText", &rect);
        object.SetActive(false);
        return panel;
    }

    // The level ends: the panel opens and starts in the next frame.
    void Show(PopUpLevelComplete& panel) {
        panel.GetGameObject().SetActive(true);
        Frame();
    }

    static bool Interactable(const Ref<Button>& button) { return button->Interactable(); }

    int gameLoads = 0;
    std::unique_ptr<Template> coinTemplate;
    PopMoneyEffect* coins = nullptr;
};

TEST_F(PopUpLevelCompleteTest, OpeningStopsTheMusicAndPlaysTheEndTuneOnce) {
    Sound().PlayMusic(StringConst::SOUND_BG, true, 1.f, 1.f, 0.f);
    ASSERT_TRUE(Sound().defaultAudioSourceMusic()->IsPlaying());
    Show(MakePanel());
    EXPECT_FALSE(Sound().defaultAudioSourceMusic()->IsPlaying());
    EXPECT_EQ(SoundsPlayed(StringConst::SOUND_END), 1);
}

// --- The multiplier bar

struct PointerCase {
    float x;
    // 0 while no segment has been visited yet.
    float multipleReward;
    // The red label, -1 for none.
    int red;
};

TEST_F(PopUpLevelCompleteTest, MultiplierIsTheLastSegmentThePointerWasIn) {
    // A half-size screen: the boundaries double, to 20, 200, 400, 600, 800 and 1000.
    Screen::SetSize(540, 960);
    PopUpLevelComplete& panel = MakePanel();
    Show(panel);
    // Ends the sweep, which would otherwise move the pointer away from the positions set by hand.
    panel.StopMove();
    // A lower boundary belongs to its segment and an upper one to the next: 199.5 still pays 200,
    // and 200 already pays 300. Outside the bar's segments, at 1000 or back at 5, the last result
    // and its red label stay.
    const PointerCase walk[] = {
        {19.f, 0.f, -1},   {20.f, 200.f, 0},  {199.5f, 200.f, 0}, {200.f, 300.f, 1},
        {450.f, 500.f, 2}, {799.f, 300.f, 3}, {999.f, 200.f, 4},  {1000.f, 200.f, 4},
        {5.f, 200.f, 4},   {650.f, 300.f, 3},
    };
    for (const PointerCase& step : walk) {
        SCOPED_TRACE("pointer at " + NumberFormat::General(step.x));
        panel.runObject->SetAnchoredPosition({step.x, 0});
        Frame();
        EXPECT_FLOAT_EQ(panel.multipleReward, step.multipleReward);
        // Until a segment has been visited the button shows the plain reward, although
        // multipleReward is still 0.
        EXPECT_EQ(panel.claimButtonText->text,
                  NumberFormat::General(step.red < 0 ? kRunReward : step.multipleReward));
        for (int i = 0; i < 5; ++i) {
            const glm::vec4 expected = i == step.red ? glm::vec4(1, 0, 0, 1) : glm::vec4(1);
            EXPECT_EQ(panel.textMultiples[i]->color, expected) << "label " << i;
        }
    }
}

TEST_F(PopUpLevelCompleteTest, PointerSweepsOnUnscaledTimeWhileTheRaysTurnOnGameTime) {
    PopUpLevelComplete& panel = MakePanel();
    // Set before opening, so the sweep has to run with game time standing still.
    Time::timeScale = 0.f;
    Show(panel);
    RunFor(1.55);
    EXPECT_NEAR(panel.runObject->AnchoredPosition().x, 596.f, 1.f) << "right end: bar width - 4";
    RunFor(1.55);
    EXPECT_NEAR(panel.runObject->AnchoredPosition().x, 4.f, 1.f) << "back to the left end";
    // The rays follow game time, so 3.1 s at time scale 0 have not turned them.
    EXPECT_NEAR(panel.lightObject->LocalEulerAngles().z, 0.f, 1e-3f);

    Time::timeScale = 1.f;
    RunFor(0.5);
    // 0.5 s at 180 degrees a second gives 90.
    EXPECT_NEAR(panel.lightObject->LocalEulerAngles().z, 90.f, 3.f) << "half a turn a second";
}

// --- Accessory-reward progress

TEST_F(PopUpLevelCompleteTest, EachLevelAdvancesTheRewardProgressByTwentyUpToFull) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Progress carries over between panels through Prefs: level 3 opens at 40 and stores 60.
        const float before = 20.f * static_cast<float>(level - 1);
        PopUpLevelComplete& panel = MakePanel();
        // No frame is run yet, so the text still shows the old percentage while the new one is
        // already stored.
        panel.GetGameObject().SetActive(true);
        EXPECT_EQ(panel.percentText->text, NumberFormat::General(before) + "%");
        EXPECT_FLOAT_EQ(Prefs::SAVE_REWARD_PROCESS(), before + 20.f) << "stored at once";
        EXPECT_FALSE(Interactable(panel.claimButton));
        EXPECT_FALSE(Interactable(panel.closeButton));

        RunFor(0.75);
        const std::string& midway = panel.percentText->text;
        ASSERT_GE(midway.size(), 4u);
        // Looks for the point third from the end and the percent sign last, as in "10.4%".
        EXPECT_EQ(midway.substr(midway.size() - 3, 1) + midway.back(), ".%")
            << "one decimal while counting: " << midway;
        EXPECT_FALSE(Interactable(panel.claimButton));

        RunFor(0.85);
        EXPECT_EQ(panel.percentText->text, NumberFormat::General(before + 20.f) + "%");
        // The mask uncovers the icon as progress grows: at 60 percent its fill is 1 - 0.6 = 0.4.
        EXPECT_NEAR(panel.rewardIconMask->FillAmount(), 1.f - (before + 20.f) / 100.f, 1e-5f);
        EXPECT_TRUE(Interactable(panel.claimButton));
        EXPECT_TRUE(Interactable(panel.closeButton));
        // Leaves the next level with a single panel, as a freshly loaded scene would.
        Object::DestroyImmediate(panel.GetGameObject());
    }
    EXPECT_FLOAT_EQ(Prefs::SAVE_REWARD_PROCESS(), 100.f);
}

struct IconCase {
    Accessory type;
    int savedId;
    // Empty: the icons are left as they are.
    std::string sprite;
};

TEST_F(PopUpLevelCompleteTest, RewardIconShowsTheNextAccessoryWithItsIdClampedToTheList) {
    // Id 7 is past the end of the two clocks and falls back to the last one, Clock1. A skin
    // matches none of the lists, so both images keep having no sprite.
    const IconCase cases[] = {
        {Accessory::GLOVE, 0, "Glove0"},
        {Accessory::TATTOO, 1, "Tattoo1"},
        {Accessory::CLOCK, 7, "Clock1"},
        {Accessory::SKIN, 0, ""},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.sprite.empty() ? "skin" : c.sprite);
        Prefs::SAVE_REWARD_TYPE(static_cast<int>(c.type));
        Prefs::SAVE_REWARD_ID(c.savedId);
        PopUpLevelComplete& panel = MakePanel();
        Show(panel);
        for (const Ref<Image>& icon : {panel.rewardIcon, panel.rewardIconMask}) {
            EXPECT_EQ(icon->sprite ? icon->sprite->Name() : "", c.sprite);
        }
        Object::DestroyImmediate(panel.GetGameObject());
    }
}

// --- Paying

enum class Then { Nothing, ClaimWithPayingVideo, Close };

// then says what the player does after a video that did not pay; with a paying one it is not read.
struct ClaimCase {
    const char* name;
    Video video;
    Then then;
};

// GoogleTest finds this overload by name and prints the case's name in failure messages instead of
// its raw bytes.
void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class PopUpLevelCompleteClaimTest : public PopUpLevelCompleteTest,
                                    public testing::WithParamInterface<ClaimCase> {
protected:
    // Coins, the money count and the wait before the reload, with time to spare.
    void WaitOutThePayment() { RunFor(2.5); }
};

TEST_P(PopUpLevelCompleteClaimTest, ClaimPaysTheFrozenMultiplierOnlyWhenTheVideoPays) {
    const ClaimCase& c = GetParam();
    StartAds(c.video);
    Prefs::SAVEMONEY(50.f);
    // Held through a Ref because the reload destroys the panel and the test asks afterwards
    // whether it is gone.
    const Ref<PopUpLevelComplete> panel = MakePanel();
    Show(*panel);
    // Outlasts the progress count, until which the claim button does not react.
    RunFor(1.6);
    ASSERT_TRUE(Interactable(panel->claimButton));

    Tap(*panel->claimButton);
    const float frozenAt = panel->runObject->AnchoredPosition().x;
    const float multiplied = panel->multipleReward;
    // Makes sure that the pointer was inside a segment, so a multiplied payment cannot be mistaken
    // for the plain 100.
    ASSERT_GT(multiplied, kRunReward);
    WaitOutTheVideo();
    WaitOutThePayment();

    // A video without payment leaves money and scene alone and unlocks both buttons, but the sweep
    // does not resume.
    if (c.video != Video::Pays) {
        ASSERT_TRUE(panel);
        EXPECT_EQ(gameLoads, 0);
        EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), 50.f);
        EXPECT_FLOAT_EQ(panel->runObject->AnchoredPosition().x, frozenAt) << "pointer frozen";
        EXPECT_TRUE(Interactable(panel->claimButton));
        EXPECT_TRUE(Interactable(panel->closeButton));
        if (c.then == Then::ClaimWithPayingVideo) {
            SetViewer(Video::Pays);
            // The second claim pays the multiplier frozen by the first tap, which is why
            // multiplied is not read again.
            Tap(*panel->claimButton);
            WaitOutTheVideo();
        } else if (c.then == Then::Close) {
            Tap(*panel->closeButton);
        }
        WaitOutThePayment();
    }

    const bool paidByVideo = c.video == Video::Pays || c.then == Then::ClaimWithPayingVideo;
    // With the pointer on a 3 the claim ends at 50 + 300 = 350, while closing ends at 50 + 100 =
    // 150.
    EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), 50.f + (paidByVideo ? multiplied : kRunReward));
    EXPECT_EQ(gameLoads, 1);
    EXPECT_FALSE(panel) << "the reload removes the panel";
    EXPECT_EQ(EventCount("Reward_PopUpLevelComplete"), paidByVideo ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Videos, PopUpLevelCompleteClaimTest,
    testing::Values(ClaimCase{"Pays", Video::Pays, Then::Nothing},
                    ClaimCase{"ClosesEarlyThenPays", Video::ClosesEarly,
                              Then::ClaimWithPayingVideo},
                    ClaimCase{"UnavailableThenClose", Video::Unavailable, Then::Close}),
    [](const testing::TestParamInfo<ClaimCase>& info) { return info.param.name; });

class PopUpLevelCompleteCloseTest : public PopUpLevelCompleteTest,
                                    public testing::WithParamInterface<float> {};

TEST_P(PopUpLevelCompleteCloseTest, ClosePaysThePlainRewardThroughTheCoinsThenReloads) {
    const float reward = GetParam();
    GameManager::Instance().Reward = reward;
    // The quarter gives the total a fraction, 10.75 for a reward of 10.5, so the whole numbers
    // shown while counting differ from the exact value at the end.
    Prefs::SAVEMONEY(0.25f);
    Time::timeScale = 0.5f;
    PopUpLevelComplete& panel = MakePanel();
    Show(panel);
    RunFor(3.3);  // the progress animation, at half speed
    ASSERT_TRUE(Interactable(panel.closeButton));

    Tap(*panel.closeButton);
    EXPECT_FALSE(Interactable(panel.closeButton));
    EXPECT_FALSE(Interactable(panel.claimButton));
    RunFor(2.1 + 0.75);  // the coins fly in, the count is halfway
    // The burst has six coins for either reward, even when nothing was collected.
    EXPECT_EQ(coins->listPopMoneyEffect.size(), 6u);
    EXPECT_EQ(panel.moneyText->text.find('.'), std::string::npos)
        << "whole numbers while counting: " << panel.moneyText->text;
    RunFor(0.95);
    const float total = 0.25f + reward;
    EXPECT_EQ(panel.moneyText->text, NumberFormat::General(total)) << "ends on the exact value";
    EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), total);
    // The money is saved before the reload, which follows after a further wait.
    EXPECT_EQ(gameLoads, 0);

    RunFor(1.2);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(Time::timeScale, 1.f) << "the next level runs at full speed";
    EXPECT_EQ(EventCount("Reward_PopUpLevelComplete"), 0);
}

INSTANTIATE_TEST_SUITE_P(Rewards, PopUpLevelCompleteCloseTest, testing::Values(0.f, 10.5f),
                         [](const testing::TestParamInfo<float>& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // value such as 10.5 cannot serve as one.
                             return info.param == 0.f ? "NothingCollected" : "SomeCollected";
                         });

}  // namespace
