/*
 * Drives an upgrade item inside a small home screen and checks its price, level text, lock,
 * payment, raised value and effects. The fixture builds the guns, sound, main screen and buffs
 * that the item calls, while the ads manager is started only by the tests that want it. An item is
 * built for one kind and then acted on through its buttons, through Upgrade, or through Prefs
 * writes that publish a topic. Results are read back from Prefs, the widgets, particle counts,
 * recorded audio and analytics events. The last test joins four items with an upgrade bar.
 */
#include "game/upgrades/UpgradeItem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/screens/UIManager.h"
#include "game/services/ManagerAds.h"
#include "game/upgrades/DecreaseEffect.h"
#include "game/upgrades/EffectManager.h"
#include "game/upgrades/FollowCamEffect.h"
#include "game/upgrades/UpgradeBar.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "sdk/analytics/OfflineAnalytics.h"
#include "sdk/core/SdkServices.h"
#include "tests/game/upgrades/UpgradesTestScene.h"

using namespace engine;

namespace {

// Stands in for the item's shine: any behaviour that can be switched.
class Shine : public Behaviour {};

RectTransform& MakeRect(const std::string& name, Transform* parent = nullptr) {
    return *RectTransform::Of(GameObject::CreateWith<RectTransform>(name, parent));
}

template <class T>
T& MakeWidget(const std::string& name, Transform* parent) {
    return MakeRect(name, parent).GetGameObject().AddComponent<T>();
}

// A home screen with the main screen's counters and spending effect, the buff effects, the sound
// manager and the ads manager that an upgrade item calls.
class UpgradeItemTest : public UpgradesTest {
protected:
    UpgradeItemTest() {
        Resources::SetAssetsRoot(std::string(CHAMBER_SOURCE_DIR) + "/assets");
        AddGuns(6);
        MakeSound();
        MakeMainScreen();
        MakeBuffs();
    }
    // The assets root is static state that outlives the fixture, so it is cleared again for the
    // tests that run afterwards.
    ~UpgradeItemTest() override { Resources::SetAssetsRoot({}); }

    // The SDK starts with the viewer set up by then and loads its first video.
    void StartAds() {
        GameObject::Create("ManagerAds").AddComponent<ManagerAds>();
        // Loading takes world time, so 1.5 seconds pass here before a test presses the free
        // button.
        world.RunFor(1.5);
    }

    void MakeSound() {
        GameObject& object = GameObject::Create("KivSoundManager");
        World::BuildScope scope(world);
        KivSoundManager& sound = object.AddComponent<KivSoundManager>();
        sound.default_audio_source_fx = object.AddComponent<AudioSource>();
        sound.default_audio_source_music =
            GameObject::Create("Music", &object.GetTransform()).AddComponent<AudioSource>();
        // 4410 samples at 44100 a second last a tenth of a second, so the clip is still playing
        // one frame of 1/60 second after a purchase, when UpgradeSoundPlayed looks for it.
        sound.audioClips = {std::make_shared<AudioClip>(StringConst::SOUND_UPGRADE,
                                                        std::vector<float>(4410, 0.5f), 44100)};
    }

    void MakeMainScreen() {
        RectTransform& screen = MakeRect("UIManager");
        screen.SetSizeDelta({1080.f, 1920.f});
        ui = &screen.GetGameObject().AddComponent<UIManager>();
        // Its own start step (popups, texts, buttons) is not what these tests are about.
        ui->SetEnabled(false);
        // The two counters stand on opposite sides, at x = -300 and x = 300, so the position of
        // the spending effect tells which one it started from.
        ui->MoneyRect = &MakeRect("MoneyCounter", &screen);
        ui->MoneyRect->SetAnchoredPosition({-300.f, 850.f});
        ui->TicketRect = &MakeRect("TicketCounter", &screen);
        ui->TicketRect->SetAnchoredPosition({300.f, 850.f});
        DecreaseEffect& effect = MakeWidget<DecreaseEffect>("DecreaseEffect", &screen);
        // The order matters: the tests expect index 0 for spent money and index 1 for a spent
        // ticket.
        for (const char* name : {"MoneyIcon", "TicketIcon"}) {
            effect.sprites.push_back(std::make_shared<Sprite>(name, glm::vec2(32.f)));
        }
        effect.decreaseAmountText = &MakeWidget<Text>("Amount", &effect.GetTransform());
        effect.decreaseImage = &MakeWidget<Image>("Icon", &effect.GetTransform());
        // The effect starts hidden, so finding it active later proves that a purchase showed it.
        effect.GetGameObject().SetActive(false);
        ui->DecreaseEffect = &effect;
    }

    void MakeBuffs() {
        GameObject& root = GameObject::Create("EffectManager");
        EffectManager& effects = root.AddComponent<EffectManager>();
        FollowCamEffect& buffs = root.AddComponent<FollowCamEffect>();
        // One buff for each kind, in the order of the UpgradeType values, because BuffPlays uses
        // the kind as the index into this list.
        for (int i = 0; i < 4; ++i) {
            ParticleSystem& buff =
                GameObject::Create("Buff", &root.GetTransform()).AddComponent<ParticleSystem>();
            // Each play emits one particle, and a lifetime of 600 seconds outlasts every test
            // here, so the particle count equals the number of plays. A shorter lifetime or a
            // larger burst would break BuffPlays.
            buff.burstCount = 1;
            buff.lifetime = 600.f;
            buffs.listBuffEffect.emplace_back(&buff);
        }
        effects.followCamEffect = &buffs;
    }

    UpgradeItem& MakeItem(UpgradeType type) {
        RectTransform& root = MakeRect("UpgradeItem");
        UpgradeItem& item = root.GetGameObject().AddComponent<UpgradeItem>();
        // The kind and the widgets are assigned before Frame(), so they are in place when the item
        // first builds its texts and its lock.
        item.type = type;
        item.UpgradeProcessText = &MakeWidget<Text>("Process", &root);
        item.UpgradeMoneyRequiredText = &MakeWidget<Text>("Price", &root);
        item.FreeButton = &MakeWidget<Button>("Free", &root);
        item.thisButton = &MakeWidget<Button>("Buy", &root);
        item.lockObject = &GameObject::Create("Lock", &root);
        item.shinyEffect = &root.GetGameObject().AddComponent<Shine>();
        Frame();
        return item;
    }

    // Counts the plays since the fixture was built, not since the last call, because the particles
    // never expire during a test.
    int BuffPlays(UpgradeType type) {
        return EffectManager::Instance()
            .followCamEffect->listBuffEffect[static_cast<int>(type)]
            ->ParticleCount();
    }

    bool UpgradeSoundPlayed() {
        // The frame lets a clip requested by the purchase reach the output. It also moves the
        // world on, so checks of the state right after a press belong before this call.
        Frame();
        // The cast is unchecked and holds only as long as the world's audio output is a
        // RecordingAudioOutput.
        const auto& output =
            static_cast<const RecordingAudioOutput&>(world.Module<AudioSystem>().Output());
        const auto voices = output.Playing();
        return std::any_of(voices.begin(), voices.end(), [](const RecordedVoice* voice) {
            // Looping voices are left out, so only a one-shot play of the clip counts.
            return voice->clipName == StringConst::SOUND_UPGRADE && !voice->params.loop;
        });
    }

    int AnalyticsCount(const std::string& name) {
        const auto names = sdk::SdkServices::Current().OfflineAnalyticsSink().EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    DecreaseEffect& Spending() { return *ui->DecreaseEffect; }

    UIManager* ui = nullptr;
};

TEST_F(UpgradeItemTest, PriceAndLevelsFollowTheSelectedGun) {
    struct Case {
        int gunId;
        const char* price;
        const char* process;
    };
    // Each gun adds one level per kind, from 3 at id 0 to 8 at id 5. The prices match 24 times 1.3
    // to the power of the id, rounded to a whole number: for id 2, 24 * 1.69 = 40.56 gives 41.
    const Case cases[] = {
        {0, "24.0", "0/3"}, {1, "31.0", "0/4"}, {2, "41.0", "0/5"},
        {3, "53.0", "0/6"}, {4, "69.0", "0/7"}, {5, "89.0", "0/8"},
    };
    UpgradeItem& item = MakeItem(UpgradeType::POWER);
    // One level is bought first, so the "0/3" expected in the first case shows that writing the
    // gun id clears the bought levels, even when the id stays the same.
    item.Upgrade(1);
    for (const Case& c : cases) {
        Prefs::SAVEGUNID(c.gunId);  // "Upgrade.Gun" rebuilds the item
        EXPECT_EQ(item.UpgradeMoneyRequiredText->text, c.price) << c.gunId;
        EXPECT_EQ(item.UpgradeProcessText->text, c.process) << c.gunId;
    }
}

TEST_F(UpgradeItemTest, TheLockFollowsMoneyAndTheMaximum) {
    struct Case {
        float money;
        int bought;
        const char* process;
        bool freeShown, locked, buyable;
    };
    // A level costs 24 here, so 23 locks the item and offers the free button, while exactly 24 is
    // enough to buy. At three bought levels the maximum wins over money: the item is locked with
    // 500 as with 0, and the free button is hidden too.
    const Case cases[] = {
        {23.f, 0, "0/3", true, true, false},   {24.f, 0, "0/3", false, false, true},
        {500.f, 2, "2/3", false, false, true}, {500.f, 3, "Max", false, true, false},
        {0.f, 3, "Max", false, true, false},
    };
    for (const Case& c : cases) {
        // The bought count is written before the item exists, so its start step reads it. The
        // money is written afterwards, so that the item hears the change.
        Prefs::SAVEPOWERPROCESS(c.bought);
        UpgradeItem& item = MakeItem(UpgradeType::POWER);
        Prefs::SAVEMONEY(c.money);  // "Money" re-checks the lock
        EXPECT_EQ(item.UpgradeProcessText->text, c.process) << c.money << " " << c.bought;
        EXPECT_EQ(item.FreeButton->GetGameObject().ActiveSelf(), c.freeShown) << c.money;
        EXPECT_EQ(item.lockObject->ActiveSelf(), c.locked) << c.money << " " << c.bought;
        EXPECT_EQ(item.thisButton->Enabled(), c.buyable) << c.money << " " << c.bought;
        EXPECT_EQ(item.shinyEffect->Enabled(), c.buyable) << c.money << " " << c.bought;
        // The old item is removed before the next case, which leaves a single item reacting to
        // each write.
        Object::Destroy(item.GetGameObject());
        Frame();
    }
}

TEST_F(UpgradeItemTest, BuyingWithMoneyPaysAndRaisesTheItemsKind) {
    struct Case {
        UpgradeType type;
        std::function<float()> value;
        float raise;
        std::string topic;
    };
    // These are the raises for one of the first gun's three levels; capacity gains a third of a
    // bullet, so three levels make a whole one. Only power and capacity publish a topic of their
    // own, and the other two kinds must leave both recorders at zero.
    const Case cases[] = {
        {UpgradeType::POWER, [] { return Prefs::SAVEPOWER(); }, 0.5f, "Power"},
        {UpgradeType::CAPACITY, [] { return Prefs::SAVECAPACITY(); }, 1.f / 3.f, "Capacity"},
        {UpgradeType::FIRERATE, [] { return Prefs::SAVEFIRERATE(); }, 0.1f, ""},
        {UpgradeType::INCOME, [] { return Prefs::SAVEINCOME(); }, 1.f, ""},
    };
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.type);
        UpgradeItem& item = MakeItem(c.type);
        // Money is reset for each kind, so every purchase goes from 100 to 76 at the price of 24.
        Prefs::SAVEMONEY(100.f);
        const float before = c.value();
        // The recorders start after the item is built and the money is set, so they count only
        // what the press itself publishes.
        TopicRecorder upgrades(ObserverKey::Upgrade);
        TopicRecorder power(ObserverKey::Power);
        TopicRecorder capacity(ObserverKey::Capacity);

        item.thisButton->onClick.Invoke();

        EXPECT_EQ(Prefs::SAVEMONEY(), 76.f) << kind;
        EXPECT_NEAR(c.value() - before, c.raise, 1e-5f) << kind;
        EXPECT_EQ(item.UpgradeProcessText->text, "1/3") << kind;
        EXPECT_EQ(upgrades.Count(), 1) << kind;
        EXPECT_EQ(power.Count(), c.topic == "Power" ? 1 : 0) << kind;
        EXPECT_EQ(capacity.Count(), c.topic == "Capacity" ? 1 : 0) << kind;
        EXPECT_EQ(BuffPlays(c.type), 1) << kind;
        EXPECT_TRUE(Spending().GetGameObject().ActiveSelf()) << kind;
        EXPECT_EQ(Spending().decreaseAmountText->text, "-24") << kind;
        EXPECT_EQ(Spending().decreaseImage->sprite, Spending().sprites[0]) << kind;
        EXPECT_EQ(Spending().rectTransform()->AnchoredPosition(),
                  ui->MoneyRect->AnchoredPosition());
        EXPECT_TRUE(UpgradeSoundPlayed()) << kind;
    }
    // The items of earlier cases are still alive during later purchases, so counts of exactly one
    // show that each press raised only its own kind.
    EXPECT_EQ(Prefs::SAVEPOWERPROCESS(), 1);
    EXPECT_EQ(Prefs::SAVECAPACITYPROCESS(), 1);
    EXPECT_EQ(Prefs::SAVEFIRERATEPROCESS(), 1);
    EXPECT_EQ(Prefs::SAVEINCOMEPROCESS(), 1);
}

// Fifths of a bullet add up to just below a whole one and are rounded up to it; thirds land
// just above and are kept.
TEST_F(UpgradeItemTest, CapacityJustBelowAWholeBulletIsRoundedToIt) {
    struct Case {
        int gunId;
        bool rounded;
    };
    for (const Case& c : {Case{2, true}, Case{0, false}}) {
        Prefs::SAVEGUNID(c.gunId);
        Prefs::SAVECAPACITY(5.f);
        UpgradeItem& item = MakeItem(UpgradeType::CAPACITY);
        // Read after the item is built, since the level count follows the gun: 5 for gun 2 and 3
        // for gun 0.
        const int levels = Prefs::SAVEUPGRADEPROCESS();
        // Repeats the same single-precision additions as the purchases, so that the unrounded
        // result carries the same error and can be compared exactly.
        float sum = 5.f;
        for (int i = 0; i < levels; ++i) {
            item.Upgrade(1);
            sum += 1.f / static_cast<float>(levels);
        }
        // Guards the premise of the test: if the sum came out as exactly 6, rounded and unrounded
        // results could not be told apart.
        ASSERT_NE(sum, 6.f) << c.gunId;
        EXPECT_EQ(Prefs::SAVECAPACITY(), c.rounded ? 6.f : sum) << c.gunId;
        Object::Destroy(item.GetGameObject());
        Frame();
    }
}

TEST_F(UpgradeItemTest, AFreeLevelTakesATicketAndLeavesTheMoney) {
    StartAds();
    Prefs::SAVETICKET(2);
    UpgradeItem& item = MakeItem(UpgradeType::INCOME);
    ASSERT_TRUE(item.FreeButton->GetGameObject().ActiveSelf());

    item.FreeButton->onClick.Invoke();
    // Read before any time passes, while the effect still stands at its starting point.
    EXPECT_EQ(Spending().rectTransform()->AnchoredPosition(), ui->TicketRect->AnchoredPosition())
        << "the spending rises from the ticket counter";
    world.RunFor(1.0);

    EXPECT_EQ(Prefs::SAVETICKET(), 1);
    EXPECT_EQ(Prefs::SAVEMONEY(), 0.f);
    EXPECT_EQ(Prefs::SAVEINCOME(), 1.f);
    EXPECT_EQ(item.UpgradeProcessText->text, "1/3");
    EXPECT_EQ(Spending().decreaseAmountText->text, "-1");
    EXPECT_EQ(Spending().decreaseImage->sprite, Spending().sprites[1]);
    // The ticket pays for the level, so no rewarded video may have been shown.
    EXPECT_EQ(AnalyticsCount(StringConst::FB_VIDEO_REWARD_AD_SHOW), 0);
}

// One viewer and ad supply with the expected outcome. The level is granted only when a video is
// available and is watched to its end.
struct UpgradeRewardedCase {
    const char* name;
    sdk::ViewerBehaviour viewer;
    bool fill;
    bool paid;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const UpgradeRewardedCase& c, std::ostream* os) {
    *os << c.name;
}

class UpgradeItemRewardedTest : public UpgradeItemTest,
                                public testing::WithParamInterface<UpgradeRewardedCase> {};

TEST_P(UpgradeItemRewardedTest, WithoutTicketsAFreeLevelIsARewardedVideo) {
    const UpgradeRewardedCase& c = GetParam();
    sdk::OfflineAdsBehaviour& ad = sdk::SdkServices::Current().OfflineAds().Behaviour();
    // The behaviour has to be in place before StartAds, because the first video is loaded there.
    ad.viewer = c.viewer;
    ad.rewardedFill = c.fill;
    StartAds();
    UpgradeItem& item = MakeItem(UpgradeType::INCOME);

    item.FreeButton->onClick.Invoke();
    // The video plays in world time, so fifteen seconds pass before the outcome is read.
    world.RunFor(15.0);

    EXPECT_EQ(Prefs::SAVEINCOME(), c.paid ? 1.f : 0.f);
    EXPECT_EQ(Prefs::SAVEINCOMEPROCESS(), c.paid ? 1 : 0);
    EXPECT_EQ(item.UpgradeProcessText->text, c.paid ? "1/3" : "0/3");
    // The event is logged only with a granted reward, so closing early and having no video both
    // leave the count at zero.
    EXPECT_EQ(AnalyticsCount("Reward_Up_INCOME"), c.paid ? 1 : 0);
    EXPECT_EQ(BuffPlays(UpgradeType::INCOME), c.paid ? 1 : 0);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Viewers, UpgradeItemRewardedTest,
    testing::Values(UpgradeRewardedCase{"Watched", sdk::ViewerBehaviour::Watch, true, true},
                    UpgradeRewardedCase{"ClosedEarly", sdk::ViewerBehaviour::CloseEarly, true,
                                        false},
                    UpgradeRewardedCase{"NoVideo", sdk::ViewerBehaviour::Watch, false, false}),
    [](const testing::TestParamInfo<UpgradeRewardedCase>& info) { return info.param.name; });

TEST_F(UpgradeItemTest, WithoutAnAdsManagerAFreeLevelIsRefused) {
    // StartAds is not called and there are no tickets, so the press can grant nothing: the level
    // stays at 0 and a warning is logged.
    UpgradeItem& item = MakeItem(UpgradeType::INCOME);
    item.FreeButton->onClick.Invoke();
    EXPECT_EQ(item.UpgradeProcessText->text, "0/3");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no ads manager"));
}

TEST_F(UpgradeItemTest, EveryLevelPlaysTheBuffOfItsKind) {
    UpgradeItem& item = MakeItem(UpgradeType::FIRERATE);
    // Raises the limit from the first gun's three levels to five, so that all five upgrades below
    // fit. At 0.1 each they add up to a fire rate of 0.5.
    Prefs::SAVEUPGRADEPROCESS(5);
    for (int i = 0; i < 5; ++i) {
        item.Upgrade(1);
    }
    EXPECT_EQ(BuffPlays(UpgradeType::FIRERATE), 5);
    EXPECT_EQ(BuffPlays(UpgradeType::POWER), 0);
    EXPECT_NEAR(Prefs::SAVEFIRERATE(), 0.5f, 1e-5f);
}

TEST_F(UpgradeItemTest, ANewGunReopensAnItemAtItsMaximum) {
    // Three levels at 24 cost 72 and leave 928, far above the next price of 31, so after the gun
    // change only the level limit could still hold the item back.
    Prefs::SAVEMONEY(1000.f);
    UpgradeItem& item = MakeItem(UpgradeType::POWER);
    for (int i = 0; i < 3; ++i) {
        item.thisButton->onClick.Invoke();
    }
    ASSERT_EQ(item.UpgradeProcessText->text, "Max");
    ASSERT_FALSE(item.thisButton->Enabled());

    Prefs::SAVEGUNID(1);

    EXPECT_EQ(item.UpgradeProcessText->text, "0/4");
    EXPECT_EQ(item.UpgradeMoneyRequiredText->text, "31.0");
    EXPECT_TRUE(item.thisButton->Enabled());
    EXPECT_FALSE(item.lockObject->ActiveSelf());
}

}  // namespace

// The whole home screen: buying every level of the four kinds hands over the next gun.
TEST_F(UpgradeItemTest, BuyingEveryLevelOfAGunUnlocksTheNext) {
    // This bar gets no icons and no label; the test needs only its fill and its unlocking of the
    // gun.
    UpgradeBar& bar = MakeBar<UpgradeBar>();
    Frame();
    std::vector<UpgradeItem*> items;
    for (UpgradeType type :
         {UpgradeType::POWER, UpgradeType::CAPACITY, UpgradeType::FIRERATE, UpgradeType::INCOME}) {
        items.push_back(&MakeItem(type));
    }
    // Four kinds times three levels make twelve purchases at 24, or 288 in all, which the last
    // purchase brings to exactly zero.
    Prefs::SAVEMONEY(12 * 24.f);

    for (UpgradeItem* item : items) {
        for (int level = 0; level < 3; ++level) {
            // Each button must still be enabled before its press. A gun change or a higher price
            // before the twelfth purchase would leave too little money and stop the test here.
            ASSERT_TRUE(item->thisButton->Enabled());
            item->thisButton->onClick.Invoke();
        }
    }

    EXPECT_EQ(Prefs::SAVEGUNID(), 1);
    EXPECT_EQ(Prefs::GET_WEAPON_OWNED(1), 1);
    EXPECT_EQ(Prefs::SAVEMONEY(), 0.f);
    EXPECT_EQ(Fill(bar), 0.f);
    for (UpgradeItem* item : items) {
        EXPECT_EQ(item->UpgradeProcessText->text, "0/4");
        EXPECT_EQ(item->UpgradeMoneyRequiredText->text, "31.0");
        // With no money left the new price of 31 is out of reach, so every item offers its free
        // button.
        EXPECT_TRUE(item->FreeButton->GetGameObject().ActiveSelf());
    }
}
