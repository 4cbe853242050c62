#include "game/level/GameManager.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Template.h"
#include "game/core/ObserverKey.h"
#include "game/core/PersistentValue.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"
#include "game/level/MapManager.h"
#include "game/popups/PopUpLevelComplete.h"
#include "game/screens/UIManager.h"
#include "game/services/ManagerAds.h"
#include "game/track/PedestalTarget.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "tests/game/GameUiTestScene.h"

using namespace engine;

namespace {

// The game scene around its manager: the ads manager already running (it comes from the
// start-up scene), a map manager with two maps, the player switched off so it neither runs nor
// needs the catalogues, and the main screen with its level complete popup.
class GameManagerTest : public GameUiTestScene {
protected:
    GameManagerTest() : GameUiTestScene({StringConst::SOUND_BG}) {
        GameObject::Create("ManagerAds").AddComponent<ManagerAds>();
        Frame();
        World::BuildScope scope(world);
        maps = &GameObject::Create("MapManager").AddComponent<MapManager>();
        for (const char* name : {"Map1", "Map2"}) {
            maps->maps.push_back(
                std::make_shared<Template>(name, [name](Transform* parent) -> GameObject& {
                    return GameObject::Create(name, parent);
                }));
        }
        player = &GameObject::Create("Player").AddComponent<Character>();
        player->SetEnabled(false);
        game = &GameObject::Create("GameManager").AddComponent<GameManager>();
        game->mapManager = maps;
        game->Player = player;
        game->map = &GameObject::Create("Map");
        screen = &GameObject::Create("UIManager").AddComponent<UIManager>();
        RectTransform& popup = MakeRect("PopUpLevelComplete");
        screen->popUpLevelComplete = &popup.GetGameObject().AddComponent<PopUpLevelComplete>();
        popup.GetGameObject().SetActive(false);
    }

    static sdk::OfflineAdMediation& Ads() { return sdk::SdkServices::Current().OfflineAds(); }
    static int BannerRequests() { return Ads().LoadRequests(sdk::AdFormat::Banner); }
    static void Publish(const std::string& topic, ObserverData data = std::nullopt) {
        Observer::Instance().Notify(topic, data);
    }
    int WarningsWith(std::string_view text) const {
        int count = 0;
        for (const LogLine& line : log.Lines()) {
            count += line.level == LogLevel::Warning && line.text.find(text) != std::string::npos;
        }
        return count;
    }
    bool LevelCompleteShown() const {
        return screen->popUpLevelComplete->GetGameObject().ActiveSelf();
    }

    MapManager* maps = nullptr;
    Character* player = nullptr;
    GameManager* game = nullptr;
    UIManager* screen = nullptr;
};

TEST_F(GameManagerTest, StartShowsTheBannerBuildsTheStoredLevelAndPlaysTheMusic) {
    Prefs::SAVELEVEL(2);
    const int bannersBefore = BannerRequests();
    Frame();

    EXPECT_TRUE(log.Contains(LogLevel::Info, "Show Banner"));
    EXPECT_EQ(BannerRequests(), bannersBefore + 1);
    ASSERT_EQ(maps->GetTransform().ChildCount(), 1);
    EXPECT_EQ(maps->GetTransform().GetChild(0)->GetGameObject().Name(), "Map2");
    const AudioSource& music = *KivSoundManager::Instance().default_audio_source_music;
    ASSERT_NE(music.clip, nullptr);
    EXPECT_EQ(music.clip->Name(), StringConst::SOUND_BG);
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.IsPlaying());
}

// The hub starts the run; either ending stops it and moves on to the next level, and only a
// lost level opens the level complete popup at once (a won one opens it when the reward popup
// closes). The last level stays the last, as the next start would read it.
TEST_F(GameManagerTest, TheRunStartsOnTheHubAndBothEndingsStopItAndRaiseTheLevel) {
    struct Case {
        bool won;
        int from;
        int to;
    };
    // Won runs first: a lost one leaves its popup open.
    for (const Case& c : {Case{true, 3, 4}, Case{true, 1'000'000, 1'000'000}, Case{false, 3, 4},
                          Case{false, 999'999, 1'000'000}}) {
        const bool won = c.won;
        SCOPED_TRACE((won ? "won from " : "lost from ") + std::to_string(c.from));
        Frame();
        Prefs::SAVELEVEL(c.from);
        Publish(ObserverKey::StartGame);
        EXPECT_TRUE(game->IsPlaying);
        EXPECT_TRUE(player->isPlaying);
        Publish(ObserverKey::CompleteGame, won);
        EXPECT_FALSE(game->IsPlaying);
        EXPECT_FALSE(player->isPlaying);
        EXPECT_EQ(Prefs::SAVELEVEL(), c.to);
        EXPECT_EQ(LevelCompleteShown(), !won);
        EXPECT_EQ(game->map->ActiveSelf(), won);
        // The next level's scene brings a fresh manager.
        Object::DestroyImmediate(game->GetGameObject());
        game = &GameObject::Create("GameManager").AddComponent<GameManager>();
        game->Player = player;
        game->map = &GameObject::Create("Map");
    }
}

TEST_F(GameManagerTest, ALevelCompletesOnceHoweverManyFinishesAreReached) {
    GameObject& first = GameObject::Create("Pedestal1");
    GameObject& second = GameObject::Create("Pedestal2");
    PedestalTarget* pedestals[] = {&first.AddComponent<PedestalTarget>(),
                                   &second.AddComponent<PedestalTarget>()};
    Frame();
    Prefs::SAVELEVEL(3);
    PersistentValue::Instance().CountGameLose = 0;
    Publish(ObserverKey::StartGame);

    // Both reached in one physics step.
    for (PedestalTarget* pedestal : pedestals) {
        pedestal->OnCollidePlayer(*player);
    }
    Publish(ObserverKey::CompleteGame, true);

    EXPECT_EQ(Prefs::SAVELEVEL(), 4);
    EXPECT_EQ(PersistentValue::Instance().CountGameLose, 1);
    EXPECT_TRUE(game->IsLevelOver());
    EXPECT_EQ(WarningsWith("a second completion is ignored"), 1)
        << "the pedestal knows the level is over; the stray win is ignored";
}

}  // namespace
