/*
 * Plays JSON scripts against a small scene in a real World and checks both the failure lines and
 * what the steps did to the game. Run parses a step list, then alternates
 * ScenarioRunner::BeforeTick with World::Step until the script is done or a frame limit is hit.
 * The world, log, level listener and input feed belong to the test and outlive a Run, so a test
 * may call Run several times on the same scene, with step numbers starting at 1 again. LoadScene
 * only requests the scene, so stored values are set before the first stepped frame and objects are
 * looked up after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenario/InputFeed.h"
#include "app/scenario/LevelListener.h"
#include "app/scenario/LogRecorder.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScriptParser.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "sdk/ads/OfflineAppOpenAd.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/core/SdkServices.h"

namespace scenario {
namespace {

using namespace engine;
using B = content::UiBuilder;

// Takes every drag that starts where no button is.
class DragPad : public Behaviour,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    // Takes the point where the press began, not where the pointer is once the drag is recognised,
    // so it can be compared with the script's start point.
    void OnBeginDrag(const PointerEventData& data) override { pressedAt = data.pressPosition; }
    void OnDrag(const PointerEventData& data) override {
        // Sums the movement per event, which shows that the pieces of a drag add up to the whole
        // distance with none lost or sent twice.
        moved += data.delta;
        ++drags;
    }
    void OnEndDrag(const PointerEventData& data) override { endedAt = data.position; }
    // One pad serves several drags in a test, so the traces of the last one are wiped before the
    // next. The -1 marks a press or an end that has not happened.
    void Clear() {
        pressedAt = endedAt = glm::vec2(-1.f);
        moved = glm::vec2(0.f);
        drags = 0;
    }

    glm::vec2 pressedAt{-1.f};
    glm::vec2 endedAt{-1.f};
    glm::vec2 moved{0.f};
    int drags = 0;
};

// A screen of buttons in a column, a counter and a drag pad behind everything.
struct FixtureScene {
    static constexpr const char* kName = "Fixture";
    // Static, so the button callbacks reach it without a capture. It also outlives each test,
    // which is why the test's constructor sets it back to 0.
    static inline int clicks = 0;

    static void Build() {
        GameObject& root = GameObject::CreateWith<RectTransform>("Hud");
        root.AddComponent<Canvas>();
        Transform& canvas = root.GetTransform();
        // The pad fills the canvas and is built before the other elements, so it lies behind them
        // and receives whatever they let through, such as a tap aimed at the Counter text.
        B::Paint(B::Filling("Pad", canvas), glm::vec4(0.f)).GetGameObject().AddComponent<DragPad>();
        // Read once, while the scene is built. A script's StartCoins has to be stored before the
        // first stepped frame to show up in this text.
        const std::string coins = std::to_string(World::Current().Prefs().GetInt("StartCoins"));
        B::Write(B::Element("Coins", canvas, {0.5f, 0.f}, {0.f, 100.f}, {600.f, 80.f}),
                 "coins " + coins, 40, false);
        Text& counter =
            B::Write(B::Element("Counter", canvas, {0.5f, 0.f}, {0.f, 300.f}, {600.f, 80.f}),
                     "clicks 0", 40, false);
        // One press leaves five traces: the click count, the counter's text, a log line, an
        // analytics event and the stored `Taps`. The expectations below read them back by
        // different routes. `Taps` is a copy of the count at the time of the press, so clicks
        // added by other buttons reach it at the next press here.
        RectTransform& play = Button("PlayButton", canvas, 0, [counter = Ref<Text>(counter)] {
            ++clicks;
            counter->text = "clicks " + std::to_string(clicks);
            Log::Info("play pressed");
            sdk::SdkServices::Current().Analytics().LogEvent("play_tap");
            World::Current().Prefs().SetInt("Taps", clicks);
        });
        // Gives the sprite expectations a name to compare; the other images in this scene are
        // given none here.
        play.GetGameObject().GetComponent<Image>()->sprite =
            std::make_shared<Sprite>("button_face", glm::vec2(8.f));
        Button("HiddenButton", canvas, 1, [] { ++clicks; }).GetGameObject().SetActive(false);
        RectTransform& covered = Button("CoveredButton", canvas, 2, [] { ++clicks; });
        // Takes the position and size of CoveredButton and is built after it, so a tap aimed at
        // the button's middle lands on the cover.
        B::Paint(B::Element("Cover", canvas, {0.f, 1.f}, covered.AnchoredPosition(),
                            covered.SizeDelta()),
                 glm::vec4(1.f));
        // Stops game time while frames go on being stepped, which is the state the pause test
        // needs.
        Button("PauseButton", canvas, 3, [] { Time::timeScale = 0.f; });
        // Announces the end of a level through the observer, the route by which LevelListener
        // learns of it; true is a win and false a loss.
        Button("WinButton", canvas, 4,
               [] { Observer::Instance().Notify(ObserverKey::CompleteGame, ObserverData(true)); });
        Button("LoseButton", canvas, 5,
               [] { Observer::Instance().Notify(ObserverKey::CompleteGame, ObserverData(false)); });
        Cards(canvas);
    }

    // Three cards of one name down the right edge, each with a Price and a Buy button, as the
    // upgrade cards repeat their parts: the second card's button is locked, the third's hidden.
    static void Cards(Transform& canvas) {
        Transform& cards =
            B::Element("Cards", canvas, {1.f, 1.f}, {-440.f, -100.f}, {400.f, 900.f});
        for (int i = 0; i < 3; ++i) {
            RectTransform& card =
                B::Element("Card", cards, {0.f, 1.f}, {0.f, -300.f * i}, {400.f, 280.f});
            // The prices read 10.5K, 20.5K and 30.5K. As numbers they are 10500, 20500 and 30500,
            // so the fixed gaps of 10000 let one card be compared with another.
            B::Write(B::Element("Price", card, {0.f, 1.f}, {0.f, 0.f}, {400.f, 80.f}),
                     std::to_string(10 * (i + 1)) + ".5K", 40, false);
            RectTransform& buy = B::Element("Buy", card, {0.f, 1.f}, {0.f, -120.f}, {400.f, 120.f});
            B::Paint(buy, glm::vec4(1.f));
            // The type is written with its namespace because the static function Button of this
            // struct hides the plain name.
            auto& button = buy.GetGameObject().AddComponent<engine::Button>();
            // The cards add 100, 200 and 300, while PlayButton adds 1, so the total tells which
            // buttons were pressed: 102 is two plays and one purchase on the first card.
            button.onClick.AddListener([i] { clicks += 100 * (i + 1); });
            // Locked and hidden are kept on different cards, so a check of one state cannot pass
            // because of the other.
            button.SetInteractable(i != 1);
            buy.GetGameObject().SetActive(i != 2);
        }
    }

    // The `row`th button of a column down the left edge, clear of the screen's centre, with a
    // label under it.
    static RectTransform& Button(const std::string& name, Transform& canvas, int row,
                                 std::function<void()> onClick) {
        // Rows are 200 apart and 150 tall, leaving a gap of 50: row 0 starts at -100, row 2 at
        // -500. Two buttons with the same row would overlap and take each other's taps.
        RectTransform& rect =
            B::Element(name, canvas, {0.f, 1.f}, {20.f, -100.f - 200.f * row}, {400.f, 150.f});
        B::Paint(rect, glm::vec4(1.f));
        // The label is a child with its own name. Text expected on the button is found here, and a
        // tap on the label is reported as going to the button.
        B::Write(B::Filling(name + "Label", rect), name, 40, true);
        rect.GetGameObject().AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
        return rect;
    }
};

// Runs scripts against the fixture as the headless runner does: the script fed before each
// tick.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    // The screen size fixes the centre at (270, 480), which the drag test counts on. The scene
    // must be registered before it is loaded by name.
    ScenarioRunnerTest() {
        FixtureScene::clicks = 0;
        Screen::SetSize(540, 960);
        world.Scenes().RegisterScene(FixtureScene::kName, [](Scene&) { FixtureScene::Build(); });
        world.Scenes().LoadScene(FixtureScene::kName);
    }

    // The failure lines; `framesRun` counts the frames the script let run.
    std::vector<std::string> Run(const std::string& steps, int frameLimit = 100'000) {
        const ScriptParser::Result parsed = ScriptParser::Parse(R"({"steps": [)" + steps + "]}");
        // A script that does not parse is recorded as a test failure here, because the empty list
        // returned below would otherwise look like a run without failures.
        EXPECT_TRUE(parsed.script) << parsed.error.Describe();
        if (!parsed.script) {
            return {};
        }
        // A new runner for each call, over the test's own feed, log and levels: steps and ticks
        // restart, while what earlier scripts did to the game stays.
        ScenarioRunner runner(*parsed.script, kFrame, feed, log, levels);
        // The script acts before the check, and the check comes before the step, so expectations
        // at the end are judged without another frame. With a limit of 30, BeforeTick sees ticks 0
        // to 30 and the world steps 30 times.
        for (framesRun = 0;; ++framesRun) {
            runner.BeforeTick(framesRun);
            if (runner.Done(framesRun) || framesRun == frameLimit) {
                break;
            }
            world.Step(kFrame);
        }
        // Has to come before the failures are read: it adds a line for each step that the frame
        // limit cut off.
        runner.ReportUnfinished();
        return runner.Failures();
    }

    static GameObject& Named(const std::string& name) {
        // Takes the first living object of that name, so it suits names used once, not the
        // repeated Card, Price and Buy.
        for (const auto& object : World::Current().Objects()) {
            if (object->IsAlive() && object->Name() == name) {
                return *object;
            }
        }
        // Throwing ends the test with the missing name in its report, where a null result would
        // have to be checked by each caller.
        throw std::runtime_error("no object named " + name);
    }

    // The frame counts in these tests follow from this length: 0.1 s is 6 frames, 0.25 s is 15 and
    // 0.5 s is 30.
    static constexpr double kFrame = 1.0 / 60.0;
    LogRecorder log;
    World world;
    LevelListener levels;
    // Declared before `feed`, which is constructed from it; members are built in the order they
    // are declared.
    app::PointerFeed pointers;
    InputFeed feed{pointers};
    int framesRun = 0;
};

TEST_F(ScenarioRunnerTest, TapsPressAndReleaseTheNamedButtonAsAFingerWould) {
    const auto failures = Run(R"({"do": "wait", "seconds": 0.1},
                                 {"do": "tap", "object": "PlayButton"},
                                 {"do": "tap", "object": "PlayButton"})");
    // The streamed part is evaluated just when the check fails, and then the list has a first
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(FixtureScene::clicks, 2);
    EXPECT_EQ(Named("Counter").GetComponent<Text>()->text, "clicks 2");
    // Six frames of waiting, then for each tap the frame of its press and the frame that
    // delivers its release.
    EXPECT_EQ(framesRun, 10);
}

TEST_F(ScenarioRunnerTest, ATapOnWhatAFingerCannotReachFailsAndPressesNothing) {
    struct Case {
        const char* object;
        const char* problem;
    };
    // The problems fall into three groups: an object that is inactive, one where something else
    // would receive the tap, and one that does not exist. For the second group the message names
    // the receiver.
    const Case cases[] = {
        {"HiddenButton", "'HiddenButton' is hidden (inactive)"},
        {"CoveredButton", "goes to 'Cover'"},
        {"Counter", "goes to 'Pad'"},
        {"Nobody", "no object named 'Nobody'"},
        {"PlayButtonLabel", "goes to 'PlayButton'"},
    };
    // Lets the scene come up in a run of its own, so that the tap is step 1 of each script below.
    Run(R"({"do": "wait", "seconds": 0.05})");
    for (const Case& tap : cases) {
        const auto failures = Run(R"({"do": "tap", "object": ")" + std::string(tap.object) + "\"}");
        // Must hold before failures[0] is read; it also shows that one bad tap yields one line,
        // not several.
        ASSERT_EQ(failures.size(), 1u) << tap.object;
        EXPECT_NE(failures[0].find(tap.problem), std::string::npos) << failures[0];
        // A search that may match at position 0 alone, which makes it a test for the prefix.
        EXPECT_EQ(failures[0].rfind("step 1 (tap): ", 0), 0u) << failures[0];
    }
    EXPECT_EQ(FixtureScene::clicks, 0);
    // A refused tap must not leave a press behind, or the next case would start with the pointer
    // held down.
    EXPECT_FALSE(EventSystem::Current().IsPointerDown());
}

TEST_F(ScenarioRunnerTest, WaitsLetFramesRunWhileTheGameIsPaused) {
    const auto failures = Run(R"({"do": "wait", "seconds": 0.1},
                                 {"do": "tap", "object": "PauseButton"},
                                 {"do": "expect", "timeScale": 0},
                                 {"do": "wait", "seconds": 0.5})");
    EXPECT_TRUE(failures.empty()) << failures.front();
    // Six frames of waiting, two for the tap and 30 for the half second after it. The expectation
    // takes no frame, and the wait is counted in frames because game time stands still by then.
    EXPECT_EQ(framesRun, 6 + 2 + 30);
    EXPECT_EQ(Time::frameCount, framesRun);
    // The press lands in the seventh frame and the release, which pauses, in the eighth.
    EXPECT_NEAR(Time::timeAsDouble, 8 * kFrame, 1e-9);
}

TEST_F(ScenarioRunnerTest, NothingCanBeTappedWhileAFullScreenAdIsOn) {
    sdk::OfflineAdMediation& ads = sdk::SdkServices::Current().OfflineAds();
    ads.Init("0123abcd");
    ads.LoadInterstitial();
    // The ad does not become ready at once; stepping the world for a second gives it the time to
    // load.
    Run(R"({"do": "wait", "seconds": 1})");
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    // The first tap comes half a second into the ad and fails, yet the script goes on. After four
    // more seconds the ad is gone and the same tap counts, which gives one failure and one click.
    const auto failures = Run(R"({"do": "wait", "seconds": 0.5},
                                 {"do": "tap", "object": "PlayButton"},
                                 {"do": "wait", "seconds": 4},
                                 {"do": "tap", "object": "PlayButton", "note": "the ad is over"})");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "step 2 (tap): 'PlayButton' is under the full-screen ad on screen");
    EXPECT_EQ(FixtureScene::clicks, 1);
}

TEST_F(ScenarioRunnerTest, DragsMoveFromTheScreenCentreOrTheGivenStart) {
    struct Case {
        const char* step;
        glm::vec2 start;
    };
    const Case cases[] = {
        {R"({"do": "drag", "dx": 200, "dy": -100, "seconds": 0.25})", {270.f, 480.f}},
        {R"({"do": "drag", "dx": 200, "dy": -100, "seconds": 0.25, "from": [100, 300]})",
         {100.f, 300.f}},
    };
    for (const Case& drag : cases) {
        // In the first round this brings up the scene, without which the pad could not be looked
        // up.
        Run(R"({"do": "wait", "seconds": 0.05})");
        auto& pad = *Named("Pad").GetComponent<DragPad>();
        pad.Clear();
        EXPECT_TRUE(Run(drag.step).empty());
        EXPECT_EQ(pad.pressedAt, drag.start);
        // The distance is summed from 15 float deltas, so rounding is allowed for. The end point
        // is compared exactly, as the release has to land on start plus distance: (270, 480) goes
        // to (470, 380).
        EXPECT_NEAR(pad.moved.x, 200.f, 1e-3f);
        EXPECT_NEAR(pad.moved.y, -100.f, 1e-3f);
        EXPECT_EQ(pad.endedAt, drag.start + glm::vec2(200.f, -100.f));
        // A move before each of the 15 frames, the release one frame after the last, and its
        // frame.
        EXPECT_EQ(pad.drags, 15);
        EXPECT_EQ(framesRun, 17);
    }
}

TEST_F(ScenarioRunnerTest, SetsReachTheStoreBeforeTheSceneAndTheNetworkAndAdsAtAnyTime) {
    // The stored value stands before the wait because the scene reads it while being built. The
    // network and the ads are set after frames have run, which shows that they do not depend on
    // the start.
    const auto failures = Run(R"({"do": "set", "pref": "StartCoins", "int": 50},
                                 {"do": "wait", "seconds": 0.05},
                                 {"do": "set", "network": "offline"},
                                 {"do": "set", "ads": {"viewer": "close_early"}})");
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(Named("Coins").GetComponent<Text>()->text, "coins 50");
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(sdk::SdkServices::Current().OfflineAds().Behaviour().viewer,
              sdk::ViewerBehaviour::CloseEarly);
    // A second script without any wait: the change is in force as soon as Run returns.
    Run(R"({"do": "set", "network": "carrier"})");
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(ScenarioRunnerTest, ExpectationsHoldOrFailOneLineEach) {
    // The state they are judged in: one tap, a won level, a float stored before the start.
    const std::string setup = R"({"do": "set", "pref": "Volume", "float": 0.5},
                                 {"do": "wait", "seconds": 0.05},
                                 {"do": "tap", "object": "PlayButton"},
                                 {"do": "tap", "object": "WinButton"},)";
    struct Case {
        const char* expect;
        bool holds;
    };
    // Some rows mark limits of a rule. A whole number stored in `Taps` does not satisfy a float of
    // 1, so the kind counts as well as the value. Volume is 0.5, so 0.52 is within 0.05 and 0.6 is
    // not. An object that does not exist fails `active: false`, unlike one that is there but
    // inactive. The text expected on PlayButton is that of its label.
    const Case cases[] = {
        {R"("pref": "Taps", "int": 1)", true},
        {R"("pref": "Taps", "int": 2)", false},
        {R"("pref": "Taps", "float": 1)", false},
        {R"("pref": "Volume", "float": 0.5)", true},
        {R"("pref": "Volume", "float": 0.52, "tolerance": 0.05)", true},
        {R"("pref": "Volume", "float": 0.6, "tolerance": 0.05)", false},
        {R"("pref": "Volume", "absent": true)", false},
        {R"("pref": "Missing", "absent": true)", true},
        {R"("pref": "Missing", "absent": false)", false},
        {R"("event": "play_tap")", true},
        {R"("event": "play_tap", "count": 1)", true},
        {R"("event": "play_tap", "count": 2)", false},
        {R"("event": "play_tap", "absent": true)", false},
        {R"("event": "level_start")", false},
        {R"("log": "play pressed")", true},
        {R"("log": "play pressed", "level": "warning")", false},
        {R"("log": "play pressed", "absent": true)", false},
        {R"("log": "never said", "absent": true)", true},
        {R"("object": "HiddenButton", "active": false)", true},
        {R"("object": "HiddenButton", "active": true)", false},
        {R"("object": "PlayButton", "active": true)", true},
        {R"("object": "Nobody", "active": false)", false},
        {R"("object": "Counter", "text": "clicks 1")", true},
        {R"("object": "PlayButton", "text": "PlayButton")", true},
        {R"("object": "Counter", "text": "clicks 2")", false},
        {R"("object": "Pad", "text": "")", false},
        {R"("object": "PlayButton", "sprite": "button_face")", true},
        {R"("object": "PlayButton", "sprite": "button_down")", false},
        {R"("object": "Pad", "sprite": "button_face")", false},
        {R"("object": "Counter", "sprite": "button_face")", false},
        {R"("scene": "Fixture")", true},
        {R"("scene": "Game")", false},
        {R"("timeScale": 1)", true},
        {R"("timeScale": 0)", false},
        {R"("outcome": "won")", true},
        {R"("outcome": "lost")", false},
    };
    std::string steps = setup;
    for (const Case& expectation : cases) {
        // Comparing addresses picks out the first entry, which takes no comma since the setup
        // already ends in one.
        steps += std::string(&expectation == cases ? "" : ",") + R"({"do": "expect", )" +
                 expectation.expect + "}";
    }
    const std::vector<std::string> failures = Run(steps);
    // A cursor into the failures, which come in step order. It moves on when the line belongs to
    // the case at hand: failures[0] is for step 6, so the case at index 0 (step 5) finds no match
    // and counts as held, and index 1 matches and moves the cursor to 1.
    std::size_t failure = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string prefix = "step " + std::to_string(i + 5) + " (expect): ";
        const bool failed = failure < failures.size() && failures[failure].rfind(prefix, 0) == 0;
        EXPECT_EQ(failed, !cases[i].holds) << cases[i].expect;
        failure += failed ? 1 : 0;
    }
    // Finds lines that no case claimed. If a setup step failed, its line would hold the cursor in
    // place and show up here as well.
    EXPECT_EQ(failure, failures.size());
}

TEST_F(ScenarioRunnerTest, PathsReachRepeatedNamesAndCapturedNumbersCompareLater) {
    // A tap on PlayButton, one on the first card's Buy, and PlayButton again; the stored taps
    // and the third price are read before the second PlayButton tap.
    const std::string setup = R"({"do": "wait", "seconds": 0.05},
                                 {"do": "tap", "object": "PlayButton"},
                                 {"do": "tap", "object": "Card/Buy"},
                                 {"do": "capture", "name": "third", "object": "Card[3]/Price"},
                                 {"do": "capture", "name": "taps", "pref": "Taps"},
                                 {"do": "tap", "object": "PlayButton"},)";
    struct Case {
        const char* expect;
        bool holds;
    };
    // An index counts from 1 among the matches, and a name without one means the first. `hidden`
    // also holds for a missing object, while `absent` does not hold for one that is merely
    // inactive. `textMatches` has to cover the whole text, so "clicks" alone fails on "clicks
    // 102". A tolerance includes its edge: 103 with 1 accepts 102, with 0.5 it does not. The first
    // price equals `third` minus 20000, that is 30500 - 20000 = 10500.
    const Case cases[] = {
        {R"("object": "Card[3]/Price", "text": "30.5K")", true},
        {R"("object": "Price[2]", "text": "20.5K")", true},
        {R"("object": "Cards/Card[2]/Price", "text": "10.5K")", false},
        {R"("object": "Card[3]/Buy", "hidden": true)", true},
        {R"("object": "Card[1]/Buy", "hidden": true)", false},
        {R"("object": "Card[3]/Buy", "active": false)", true},
        {R"("object": "Card[3]/Sell", "hidden": true)", true},
        {R"("object": "Card[3]/Sell", "absent": true)", true},
        {R"("object": "Card[3]/Buy", "absent": true)", false},
        {R"("object": "Card[3]/Buy", "absent": false)", true},
        {R"("object": "Card[2]/Buy", "interactable": false)", true},
        {R"("object": "Card[2]/Buy", "interactable": true)", false},
        {R"("object": "Card", "interactable": true)", false},
        {R"("object": "Counter", "textStartsWith": "clicks ")", true},
        {R"("object": "Counter", "textStartsWith": "taps")", false},
        {R"("object": "Counter", "textMatches": "clicks [0-9]+")", true},
        {R"("object": "Counter", "textMatches": "clicks")", false},
        {R"("object": "Card[3]/Price", "number": {"min": 30000, "max": 31000})", true},
        {R"("object": "Card[3]/Price", "number": {"max": 30000})", false},
        {R"("object": "Card[1]/Price", "number": {"equals": "third", "minus": 20000})", true},
        {R"("object": "Card[1]/Price", "number": {"equals": "third", "plus": 1})", false},
        {R"("object": "Card[1]/Price", "number": {"min": "third"})", false},
        {R"("pref": "Taps", "number": {"equals": "taps", "plus": 101})", true},
        {R"("pref": "Taps", "number": {"equals": "taps"})", false},
        {R"("object": "Counter", "number": {"equals": 102})", true},
        {R"("object": "Counter", "number": {"equals": 103, "tolerance": 0.5})", false},
        {R"("object": "Counter", "number": {"equals": 103, "tolerance": 1})", true},
        {R"("object": "Pad", "number": {"min": 0})", false},
        {R"("object": "Price[4]", "active": true)", false},
    };
    std::string steps = setup;
    for (const Case& expectation : cases) {
        steps += std::string(&expectation == cases ? "" : ",") + R"({"do": "expect", )" +
                 expectation.expect + "}";
    }
    const std::vector<std::string> failures = Run(steps);
    // Shows that the path Card/Buy reached the first card: the second or third would have added
    // 200 or 300.
    EXPECT_EQ(FixtureScene::clicks, 102);
    std::size_t failure = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Six setup steps come first, so index 0 is step 7.
        const std::string prefix = "step " + std::to_string(i + 7) + " (expect): ";
        const bool failed = failure < failures.size() && failures[failure].rfind(prefix, 0) == 0;
        EXPECT_EQ(failed, !cases[i].holds) << cases[i].expect;
        failure += failed ? 1 : 0;
    }
    EXPECT_EQ(failure, failures.size());
}

TEST_F(ScenarioRunnerTest, AMissedPathOrCaptureSaysWhatIsMissing) {
    // A failed step does not end the script, so all five faults appear in one run. The failed
    // capture in step 4 is what leaves step 5 with nothing to compare.
    const auto failures = Run(R"({"do": "wait", "seconds": 0.05},
                                 {"do": "tap", "object": "Card[3]/Buy"},
                                 {"do": "tap", "object": "Card[2]/Buy/Price"},
                                 {"do": "capture", "name": "price", "object": "Card[4]/Price"},
                                 {"do": "expect", "object": "Price", "number": {"equals": "price"}},
                                 {"do": "expect", "object": "Counter", "number": {"min": 1}})");
    const std::vector<std::string> expected = {
        "step 2 (tap): 'Card[3]/Buy' is hidden (inactive)",
        "step 3 (tap): no object named 'Price' under 'Card[2]/Buy'",
        "step 4 (capture): no 'Card[4]': there are only 3",
        "step 5 (expect): nothing was captured as 'price' (its capture failed)",
        "step 6 (expect): the number on 'Counter' is 0, expected at least 1",
    };
    // Compares the full list, so wording, order and the absence of further lines are checked
    // together.
    EXPECT_EQ(failures, expected);
}

TEST_F(ScenarioRunnerTest, EventsAreExpectedInTheOrderTheyWereLogged) {
    Run(R"({"do": "wait", "seconds": 0.05})");
    // Logged straight to the analytics between two runs; the runners created afterwards still have
    // to see these events.
    for (const char* name : {"open", "play", "open", "close"}) {
        sdk::SdkServices::Current().Analytics().LogEvent(name);
    }
    struct Case {
        const char* events;
        const char* failure;
    };
    // The names must appear in this order, but others may lie between: open, play, close skips the
    // second open. After close there is no play, and that is reported differently from quit, which
    // does not occur at all. A null failure means the order holds.
    const Case cases[] = {
        {R"(["open", "play", "close"])", nullptr},
        {R"(["play", "open"])", nullptr},
        {R"(["close", "play"])", "'play' was not logged after the ones before it"},
        {R"(["open", "quit"])", "'quit' was never logged"},
    };
    for (const Case& order : cases) {
        const auto failures =
            Run(R"({"do": "expect", "events": )" + std::string(order.events) + "}");
        if (!order.failure) {
            EXPECT_TRUE(failures.empty()) << order.events << ": " << failures.front();
            continue;
        }
        ASSERT_EQ(failures.size(), 1u) << order.events;
        EXPECT_NE(failures[0].find(order.failure), std::string::npos) << failures[0];
    }
}

TEST_F(ScenarioRunnerTest, SetsTheSeedAndTheAppOpenAd) {
    sdk::OfflineAppOpenAd& ad = sdk::SdkServices::Current().OfflineAppOpen();
    EXPECT_TRUE(Run(R"({"do": "set", "seed": 42},
                       {"do": "set", "appOpenAd": "off"},
                       {"do": "wait", "seconds": 1})")
                    .empty());
    // The draw has to come before the generator is seeded again; afterwards it would be the second
    // number of the sequence and the comparison would fail.
    const float drawn = Random::Value();
    Random::InitState(42);
    // The fixture draws nothing, so the next number is the seed's first.
    EXPECT_EQ(drawn, Random::Value());
    EXPECT_FALSE(ad.IsAdAvailable());
    EXPECT_TRUE(Run(R"({"do": "set", "appOpenAd": "on", "closesAfter": 1.5},
                       {"do": "wait", "seconds": 1})")
                    .empty());
    // The wait above gives the ad time to become available; showing it makes sense just from then
    // on.
    ASSERT_TRUE(ad.IsAdAvailable());
    ad.ShowAdIfAvailable();
    // The ad is to close after 1.5 s. At 1.4 s it is still on screen, and 0.2 s more makes 1.6 s,
    // by which time it must be gone.
    EXPECT_TRUE(Run(R"({"do": "wait", "seconds": 1.4})").empty());
    EXPECT_TRUE(ad.Shown().has_value());
    EXPECT_TRUE(Run(R"({"do": "wait", "seconds": 0.2})").empty());
    EXPECT_FALSE(ad.Shown().has_value());
}

TEST_F(ScenarioRunnerTest, TheOutcomeIsTheLastLevelsAndNoneBeforeAny) {
    // A win followed by a loss: the outcome is taken from the later level, while the listener
    // keeps both in the order they ended.
    EXPECT_TRUE(Run(R"({"do": "wait", "seconds": 0.05},
                       {"do": "expect", "outcome": "none"},
                       {"do": "tap", "object": "WinButton"},
                       {"do": "tap", "object": "LoseButton"},
                       {"do": "expect", "outcome": "lost"})")
                    .empty());
    ASSERT_EQ(levels.Levels().size(), 2u);
    EXPECT_EQ(levels.Levels()[0].outcome, LevelOutcome::Won);
}

TEST_F(ScenarioRunnerTest, StepsTheRunEndedBeforeAreFailures) {
    // Thirty frames are half a second, far short of the 600 that ten seconds need. The expectation
    // behind the wait would have held, yet it was not reached and so counts as a failure too.
    const auto failures = Run(R"({"do": "wait", "seconds": 10, "note": "long"},
                                 {"do": "expect", "scene": "Fixture"})",
                              30);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], "step 1 (wait, long): not done: the run ended first");
    EXPECT_EQ(failures[1], "step 2 (expect): not done: the run ended first");
}

}  // namespace
}  // namespace scenario
