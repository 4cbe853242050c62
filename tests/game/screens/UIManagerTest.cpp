/*
 * Tests the home screen's controller with its neighbours in place: a game manager holding small
 * item lists, an ads manager, popups and tappable buttons. Stored values in Prefs are the usual
 * input, and labels, popup visibility, published topics and analytics events are the output. Many
 * tests run one frame first so that the screen has started before its buttons are tapped; others
 * call its methods directly. Tests that loop over cases restore visibility, stored values or the
 * event log at the top of each pass, because all passes share one screen.
 */
#include "game/screens/UIManager.h"

#include <optional>
#include <set>

#include "engine/io/Device.h"
#include "engine/io/Random.h"
#include "engine/time/Time.h"
#include "game/core/ObserverKey.h"
#include "game/core/PersistentValue.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"
#include "game/popups/PopUpLevelComplete.h"
#include "game/popups/PopUpReward.h"
#include "game/popups/PopUpSetting.h"
#include "game/popups/PopUpShop.h"
#include "game/popups/PopUpSpecial.h"
#include "game/services/ManagerAds.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "tests/game/screens/ScreensTestScene.h"

using namespace engine;

namespace {

// Counts the publications of one topic.
struct TopicCounter {
    // The observer entry refers to this object, so the counter has to stay at the same address
    // until its destructor removes the same object and method pair.
    explicit TopicCounter(const std::string& topic) : topic(topic) {
        Singleton<Observer>::Instance().AddObserver(
            topic, Observer::CallBackObserver(this, &TopicCounter::On));
    }
    ~TopicCounter() {
        Singleton<Observer>::Instance().RemoveObserver(
            topic, Observer::CallBackObserver(this, &TopicCounter::On));
    }
    void On(ObserverData) { ++count; }

    std::string topic;
    int count = 0;
};

// Gives each record an id equal to its position, so three records carry 0, 1 and 2, and an id the
// screen picks can be checked directly against the list's size. The count must not be negative, as
// it is cast to an unsigned size.
template <class Record>
std::vector<Record> Records(int count) {
    std::vector<Record> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        records[static_cast<std::size_t>(i)].id = i;
    }
    return records;
}

class UIManagerTest : public ScreensTestScene {
protected:
    UIManagerTest() {
        // The scope spans the whole constructor, so the screen's references are filled in before
        // it closes.
        World::BuildScope scope(world);
        game = &GameObject::Create("GameManager").AddComponent<GameManager>();
        // The list sizes set the bounds used in the reward tests: the last ids are 2 for gloves, 3
        // for tattoos, 1 for clocks and 2 for skins.
        game->listGloveData = Records<GloveData>(3);
        game->listTattooData = Records<TattoData>(4);
        game->listClockData = Records<ClockData>(2);
        game->listSkinData = Records<SkinData>(3);
        game->map = &GameObject::Create("Map");
        ads = &GameObject::Create("ManagerAds").AddComponent<ManagerAds>();

        screen = &GameObject::Create("UIManager").AddComponent<UIManager>();
        screen->moneyText = MakeText("Money");
        screen->ticketText = MakeText("Ticket");
        screen->levelText = MakeText("Level");
        // The four buttons parented to this object disappear with it when a level starts. The two
        // debug buttons are built outside it and stay.
        home = &MakeRect("Home", &canvas.GetTransform()).GetGameObject();
        screen->HideWhenGamePlayObject = home;
        screen->settingButton = MakeButton("Setting", {100, 1800}, &home->GetTransform());
        screen->shopButton = MakeButton("Shop", {400, 1800}, &home->GetTransform());
        screen->tapToStartButton = MakeButton("TapToStart", {540, 900}, &home->GetTransform());
        screen->doubleGunButton = MakeButton("DoubleGun", {540, 600}, &home->GetTransform());
        screen->UIGame = &MakeRect("UIGame", &canvas.GetTransform()).GetGameObject();
        screen->HackButton = MakeButton("Hack", {100, 100});
        screen->HideUIButton = MakeButton("HideUI", {400, 100});
        screen->popUpReward = &MakePopUp<PopUpReward>("PopUpReward");
        screen->popUpSpecial = &MakePopUp<PopUpSpecial>("PopUpSpecial");
        screen->popUpShop = &MakePopUp<PopUpShop>("PopUpShop");
        screen->popUpSetting = &MakePopUp<PopUpSetting>("PopUpSetting");
        screen->popUpLevelComplete = &MakePopUp<PopUpLevelComplete>("PopUpLevelComplete");
    }
    // Clears the static connectivity override so that it does not reach the next test.
    ~UIManagerTest() override { Device::SetReachabilityOverride(std::nullopt); }

    // Inactive until the screen opens it, with a close button in the corner.
    template <class Popup>
    Popup& MakePopUp(const std::string& name) {
        // Anchored to all four edges of the canvas, like the real popups, with its own button as a
        // child so that hiding the popup hides both.
        RectTransform& rect = MakeRect(name, &canvas.GetTransform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        Popup& popup = rect.GetGameObject().template AddComponent<Popup>();
        popup.closeButton = MakeButton(name + "Close", {980, 1850}, &rect);
        rect.GetGameObject().SetActive(false);
        return popup;
    }

    // A null component counts as not shown. Only the object's own flag is read, so a popup under a
    // hidden parent would still count as shown.
    static bool Shown(const Component* component) {
        return component && component->GetGameObject().ActiveSelf();
    }

    // Plain pointers to objects created in the world; the test does not delete them.
    GameManager* game = nullptr;
    ManagerAds* ads = nullptr;
    UIManager* screen = nullptr;
    GameObject* home = nullptr;
};

// Amounts are printed with up to seven significant digits: 12.5 stays as it is, while 12345678
// needs eight and turns into 1.234568E+07.
TEST_F(UIManagerTest, CountersShowTheStoredValues) {
    struct Case {
        float money;
        const char* shown;
    };
    for (const Case& c :
         {Case{1500.f, "1500"}, Case{12.5f, "12.5"}, Case{12345678.f, "1.234568E+07"}}) {
        SCOPED_TRACE(c.shown);
        Prefs::SAVEMONEY(c.money);
        // With no amount given, the label falls back to the stored money.
        screen->SetMoneyText(std::nullopt);
        EXPECT_EQ(screen->moneyText->text, c.shown);
    }
    Prefs::SAVELEVEL(7);
    Prefs::SAVETICKET(3);
    Frame();
    EXPECT_EQ(screen->levelText->text, "Level 7");
    EXPECT_EQ(screen->ticketText->text, "3");

    // No frame runs between these writes and the checks, so the labels must be refreshed by the
    // topics that the writes publish.
    Prefs::SAVEMONEY(20.f);
    Prefs::SAVETICKET(4);
    EXPECT_EQ(screen->moneyText->text, "20") << "the money topic refreshes the counter";
    EXPECT_EQ(screen->ticketText->text, "4");
}

// 99.9 neither opens the popup nor loses its progress; 100 opens it and stores 0, so the same
// progress cannot pay out twice.
TEST_F(UIManagerTest, OnlyAFullRewardProgressOpensTheRewardPopupAndEmptiesIt) {
    struct Case {
        float progress;
        bool opens;
        float stored;
    };
    for (const Case& c : {Case{99.9f, false, 99.9f}, Case{100.f, true, 0.f}}) {
        SCOPED_TRACE(c.progress);
        Prefs::SAVE_REWARD_PROCESS(c.progress);
        // Hidden again on every pass, so a popup left open cannot pass for a new one.
        screen->popUpReward->GetGameObject().SetActive(false);
        screen->CheckShowPopUpReward();
        EXPECT_EQ(Shown(screen->popUpReward.Get()), c.opens);
        EXPECT_FLOAT_EQ(Prefs::SAVE_REWARD_PROCESS(), c.stored);
    }
}

TEST_F(UIManagerTest, AfterALossTheSpecialOfferWaitsForTheRewardPopupToClose) {
    // One loss and a full reward progress make both popups due at the same time.
    PersistentValue::Instance().CountGameLose = 1;
    Prefs::SAVE_REWARD_PROCESS(100.f);
    Frame();
    ASSERT_TRUE(Shown(screen->popUpReward.Get()));
    // Two seconds is longer than the special offer's delay of one second, which shows that the
    // delay does not run while the reward popup is open.
    world.RunFor(2.0);
    EXPECT_FALSE(Shown(screen->popUpSpecial.Get()));

    Frame();
    Tap(*screen->popUpReward->closeButton);
    EXPECT_FALSE(Shown(screen->popUpReward.Get()));
    const int type = Prefs::SAVE_REWARD_TYPE();
    EXPECT_TRUE(type >= 0 && type <= 2) << "the next reward is drawn on closing: " << type;
    // The delay counts from the close: nothing at 0.9 seconds, the offer by 1.05.
    world.RunFor(0.9);
    EXPECT_FALSE(Shown(screen->popUpSpecial.Get()));
    world.RunFor(0.15);
    EXPECT_TRUE(Shown(screen->popUpSpecial.Get()));
}

// Uses one loss, no loss, and one loss followed by a level start at half a second. Only the first
// may bring up the offer; starting the level cancels an offer already on its way.
TEST_F(UIManagerTest, TheSpecialOfferFollowsALossUnlessTheLevelStartsFirst) {
    struct Case {
        const char* name;
        int losses;
        std::optional<double> tapAt;
        bool offered;
    };
    const Case cases[] = {
        {"after a loss", 1, std::nullopt, true},
        {"after a win", 0, std::nullopt, false},
        {"started at once", 1, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->popUpSpecial->GetGameObject().SetActive(false);
        PersistentValue::Instance().CountGameLose = c.losses;
        screen->CheckShowPopUpReward();
        if (c.tapAt) {
            world.RunFor(*c.tapAt);
            screen->OnTapToStartButtonClick();
        }
        // The tap time is taken off, so the first check falls at 0.9 seconds in every case: 0.5
        // before the tap and 0.4 after it. The next wait ends at 1.1.
        world.RunFor(0.9 - c.tapAt.value_or(0.0));
        EXPECT_FALSE(Shown(screen->popUpSpecial.Get())) << "not before a second";
        world.RunFor(0.2);
        EXPECT_EQ(Shown(screen->popUpSpecial.Get()), c.offered);
    }
}

// A stored id past the end is capped: glove 9 of three records gives 2, tattoo 4 of four gives 3.
// The skin rows follow the gun instead, one past its id and capped too: gun 0 gives 1, while guns
// 2 and 5 both give 2.
TEST_F(UIManagerTest, ARewardIdBeyondItsListOffersTheLastRecord) {
    struct Case {
        Accessory type;
        int rewardId;
        int gunId;
        int offeredId;
    };
    const Case cases[] = {
        {Accessory::GLOVE, 1, 0, 1},  {Accessory::GLOVE, 9, 0, 2}, {Accessory::TATTOO, 3, 0, 3},
        {Accessory::TATTOO, 4, 0, 3}, {Accessory::CLOCK, 2, 0, 1}, {Accessory::SKIN, 0, 0, 1},
        {Accessory::SKIN, 0, 2, 2},   {Accessory::SKIN, 0, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " id "
                                        << c.rewardId << " gun " << c.gunId);
        Prefs::SAVE_REWARD_ID(c.rewardId);
        Prefs::SAVEGUNID(c.gunId);
        bool closed = false;
        screen->ShowPopUpReward(c.type, [&closed] { closed = true; });
        PopUpReward& popup = *screen->popUpReward;
        EXPECT_TRUE(Shown(&popup));
        EXPECT_EQ(popup.type, static_cast<int>(c.type));
        EXPECT_EQ(popup.id, c.offeredId);
        // Stops here if no action was set, because the next line calls it.
        ASSERT_TRUE(popup.OnCloseAction);
        // Closing through the popup's action must reach the callback that was handed to
        // ShowPopUpReward.
        popup.OnCloseAction();
        EXPECT_TRUE(closed);
        popup.GetGameObject().SetActive(false);
    }
}

// With an empty list the callback runs once, at once, and the popup stays hidden. Whatever waits
// for the popup to close is therefore not held up.
TEST_F(UIManagerTest, ARewardWithNothingToOfferGoesStraightToWhatFollows) {
    game->listClockData.clear();
    int closes = 0;
    screen->ShowPopUpReward(Accessory::CLOCK, [&closes] { ++closes; });
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Shown(screen->popUpReward.Get()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UIManager has no reward to offer of kind 2"));
}

TEST_F(UIManagerTest, TheNextRewardIsAGloveTattooOrClockOtherThanTheOneWorn) {
    Prefs::SAVEGLOVEID(1);
    Prefs::SAVETATTOOID(2);
    // With no clock worn, both clock ids are allowed, which is why the clock case below only
    // checks the upper bound.
    Prefs::SAVECLOCKID(-1);
    std::set<int> kinds;
    // A fixed seed makes the two hundred draws the same on every run.
    Random::InitState(11);
    for (int draw = 0; draw < 200; ++draw) {
        screen->SetNextReward();
        const int kind = Prefs::SAVE_REWARD_TYPE();
        const int id = Prefs::SAVE_REWARD_ID();
        kinds.insert(kind);
        switch (static_cast<Accessory>(kind)) {
            case Accessory::GLOVE:
                EXPECT_NE(id, 1);
                EXPECT_LT(id, 3);
                break;
            case Accessory::TATTOO:
                EXPECT_NE(id, 2);
                EXPECT_LT(id, 4);
                break;
            case Accessory::CLOCK:
                EXPECT_LT(id, 2);
                break;
            // Skins are a fourth kind that ShowPopUpReward accepts but the draw must not store.
            default:
                ADD_FAILURE() << "never a skin: " << kind;
        }
        EXPECT_GE(id, 0);
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

// Leaving out the worn item would leave nothing to choose from, so the draw has to settle for the
// only record.
TEST_F(UIManagerTest, WithASingleRecordTheNextRewardIsItEvenWhenWorn) {
    game->listGloveData = Records<GloveData>(1);
    game->listTattooData = Records<TattoData>(1);
    game->listClockData = Records<ClockData>(1);
    Prefs::SAVEGLOVEID(0);
    Prefs::SAVETATTOOID(0);
    Prefs::SAVECLOCKID(0);
    for (int draw = 0; draw < 20; ++draw) {
        // Puts an id in place that no list holds, so reading 0 afterwards proves that the draw
        // wrote it.
        Prefs::SAVE_REWARD_ID(7);
        screen->SetNextReward();
        EXPECT_EQ(Prefs::SAVE_REWARD_ID(), 0);
    }
}

TEST_F(UIManagerTest, TheDoubleGunButtonWaitsForTheFirstDoubleGunTarget) {
    for (int met : {0, 1}) {
        SCOPED_TRACE(met);
        // Shown beforehand, so with the flag at 0 InitButton has to hide it actively.
        screen->doubleGunButton->GetGameObject().SetActive(true);
        Prefs::SAVEHAVEDOUBLEGUNBUTTON(met);
        screen->InitButton();
        EXPECT_EQ(Shown(screen->doubleGunButton.Get()), met == 1);
    }
}

// The request is logged and the click sounds in both passes. The topic, the reward event and the
// button's disappearance depend on payment, so an unpaid player can try again.
TEST_F(UIManagerTest, TheDoubleGunIsGrantedOnlyByAPaidVideo) {
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid" : "closed early");
        // Emptied on each pass so that the event counts below cover one tap only.
        sdk::SdkServices::Current().OfflineAnalyticsSink().Clear();
        Prefs::SAVEHAVEDOUBLEGUNBUTTON(1);
        screen->doubleGunButton->GetGameObject().SetActive(true);
        Frame();
        TopicCounter doubleGun(ObserverKey::DoubleGun);
        const int clicks = ClickSounds();

        Tap(*screen->doubleGunButton);
        EXPECT_EQ(ClickSounds(), clicks + 1);
        EXPECT_EQ(EventCount("Click_Button_Double_Gun"), 1) << "logged when the video is asked for";
        // Reports the outcome straight to the ads manager, so no video has to be played and waited
        // for.
        ads->CompleteRewardedVideo(paid);

        EXPECT_EQ(doubleGun.count, paid ? 1 : 0);
        EXPECT_EQ(Shown(screen->doubleGunButton.Get()), !paid);
        EXPECT_EQ(EventCount("Reward_Double_Gun"), paid ? 1 : 0);
    }
}

// Levels below ten get a leading zero, so 9 is logged as 09 and 10 as it is. The start event is
// sent only when the stored play count is 0; the play event is sent each time.
TEST_F(UIManagerTest, TapToStartHidesTheHomeScreenStartsTheLevelAndLogsItsTwoDigitLabel) {
    struct Case {
        int level;
        int playCount;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {9, 0, {"Start_Level_09", "Play_Level_09"}},
        {10, 0, {"Start_Level_10", "Play_Level_10"}},
        {3, 1, {"Play_Level_03"}},
    };
    // The connection and its stored flag agree on offline, so starting a level adds no
    // connectivity event to the exact lists compared below.
    Device::SetReachabilityOverride(NetworkReachability::NotReachable);
    Prefs::SAVE_INTERNET(0);
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        sdk::SdkServices::Current().OfflineAnalyticsSink().Clear();
        // The previous pass hid the home screen, and its start button with it.
        home->SetActive(true);
        Prefs::SAVELEVEL(c.level);
        Prefs::SAVEPLAYLEVELTIME(c.playCount);
        TopicCounter start(ObserverKey::StartGame);

        Tap(*screen->tapToStartButton);
        EXPECT_EQ(start.count, 1);
        EXPECT_FALSE(home->ActiveSelf());
        EXPECT_EQ(Events(), c.events);
    }
}

// An event is due only when the connection differs from the stored flag, and the flag then takes
// the new state. A null event in the table stands for an empty log.
TEST_F(UIManagerTest, StartingALevelLogsTheConnectionOnlyWhenItChanged) {
    struct Case {
        bool reachable;
        int stored;
        const char* event;
        int nowStored;
    };
    const Case cases[] = {
        {true, 0, "Internet_Check_True_Ingame", 1},
        {false, 1, "Internet_Check_False_Ingame", 0},
        {true, 1, nullptr, 1},
        {false, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reachable << " stored " << c.stored);
        sdk::SdkServices::Current().OfflineAnalyticsSink().Clear();
        Device::SetReachabilityOverride(c.reachable
                                            ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
        Prefs::SAVE_INTERNET(c.stored);
        screen->CheckInternet();
        EXPECT_EQ(Prefs::SAVE_INTERNET(), c.nowStored);
        EXPECT_EQ(Events(),
                  c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
}

// Opening either popup sets the time scale to 0, and its close button must bring it back to 1. The
// second case therefore starts from a running game.
TEST_F(UIManagerTest, SettingsAndShopPauseTheGameUntilTheirPopupCloses) {
    Frame();
    struct Case {
        const char* name;
        Button* button;
        BasePanel* popup;
    };
    const Case cases[] = {
        {"Setting", screen->settingButton.Get(), screen->popUpSetting.Get()},
        {"Shop", screen->shopButton.Get(), screen->popUpShop.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int clicks = ClickSounds();
        Tap(*c.button);
        EXPECT_EQ(Time::timeScale, 0.f);
        EXPECT_TRUE(Shown(c.popup));
        EXPECT_EQ(EventCount(std::string("Click_Button_") + c.name), 1);
        EXPECT_EQ(ClickSounds(), clicks + 1);

        Frame();
        Tap(*c.popup->closeButton);
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_FALSE(Shown(c.popup));
    }
}

TEST_F(UIManagerTest, TheEndOfALevelHidesTheTrackOpensTheCompletePopupAndAsksForAnInterstitial) {
    Frame();
    auto& sdkAds = sdk::SdkServices::Current().OfflineAds();
    // The screen's start may already have requested loads, so the check compares with this count
    // rather than with zero.
    const int loads = sdkAds.LoadRequests(sdk::AdFormat::Interstitial);
    screen->ShowPopUpComplete();
    EXPECT_FALSE(game->map->ActiveSelf());
    EXPECT_TRUE(Shown(screen->popUpLevelComplete.Get()));
    EXPECT_EQ(sdkAds.LoadRequests(sdk::AdFormat::Interstitial), loads + 1)
        << "nothing was ready, so the request turns into a load";
}

// The money is replaced, not added to: starting from 1, a sum would give 1000001. Weapons 0 to 5
// become owned and 6 does not, which marks the end of the grant.
TEST_F(UIManagerTest, DebugButtonsGrantMoneyAndGunsAndToggleTheGameUi) {
    Prefs::SAVEMONEY(1.f);
    Frame();
    Tap(*screen->HackButton);
    EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), 1000000.f);
    EXPECT_EQ(screen->moneyText->text, "1000000");
    for (int id = 0; id <= 5; ++id) {
        EXPECT_EQ(Prefs::GET_WEAPON_OWNED(id), 1) << id;
    }
    EXPECT_EQ(Prefs::GET_WEAPON_OWNED(6), 0);

    // The first tap hides the game UI and the second brings it back, with isShowUI following the
    // state.
    Tap(*screen->HideUIButton);
    EXPECT_FALSE(screen->isShowUI);
    EXPECT_FALSE(screen->UIGame->ActiveSelf());
    Tap(*screen->HideUIButton);
    EXPECT_TRUE(screen->UIGame->ActiveSelf());
}

// The references are cleared before the first frame, so the screen starts without them. It must
// log the gap and go on to fill its labels.
TEST_F(UIManagerTest, AScreenWithoutButtonsStillShowsItsCounters) {
    // Pointers to the references let the loop clear the screen's own fields instead of copies.
    for (Ref<Button>* button :
         {&screen->settingButton, &screen->tapToStartButton, &screen->shopButton,
          &screen->doubleGunButton, &screen->HackButton, &screen->HideUIButton}) {
        *button = nullptr;
    }
    Prefs::SAVELEVEL(4);
    Frame();
    EXPECT_EQ(screen->levelText->text, "Level 4");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UIManager has no HackButton"));
}

}  // namespace

// The folders below the screens reach it only through MainScreen: a lost level completed by the
// game manager opens the level complete popup of the screen kept, and a second screen built
// later changes nothing; once the screen is gone nobody below finds one.
TEST_F(UIManagerTest, TheLevelFlowReachesTheMainScreenKeptWhileItLives) {
    Frame();
    EXPECT_EQ(MainScreen::Current(), static_cast<MainScreen*>(screen));
    // Built while the first screen is alive, and given a frame, to show that a later one does not
    // take its place.
    GameObject::Create("SecondUIManager").AddComponent<UIManager>();
    Frame();
    EXPECT_EQ(MainScreen::Current(), static_cast<MainScreen*>(screen));

    // False marks the level as lost; the popup must open through MainScreen, without the test
    // calling the screen.
    game->CompleteGame(false);
    EXPECT_TRUE(Shown(screen->popUpLevelComplete.Get()));

    // A frame follows the destruction before the check, and the current screen must then be null,
    // not the second one.
    Object::Destroy(screen->GetGameObject());
    Frame();
    EXPECT_EQ(MainScreen::Current(), nullptr);
}
