/*
 * Checks what the reward panel shows for an offered item and what happens when the player claims
 * it or closes the panel. The fixture fills the GameManager catalogues with two records of each
 * kind, and its helpers build an inactive panel, fill it through Init and switch it on. The text
 * tests stop after Init. The claim tests open the panel, pause the game, tap a button and wait out
 * the video before they look at the saved ids, notifications, sounds and panel state. Worn ids
 * live in Prefs, so they must be saved before the panel is filled.
 */
#include "game/popups/PopUpReward.h"

#include "engine/time/Time.h"
#include "game/core/Accessory.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"
#include "tests/game/popups/PopupTestScene.h"

using namespace engine;

namespace {

// One template serves gloves, tattoos and clocks because their records share these field names.
// The image name carries the id, so a test can tell from the icon which record was shown.
template <class Record>
Record MakeAccessory(int id, float dame, float fireRate, float bulletDistance) {
    Record record;
    record.id = id;
    record.image = std::make_shared<Sprite>("Accessory" + std::to_string(id), glm::vec2(64.f));
    record.dame = dame;
    record.fireRate = fireRate;
    record.bulletDistance = bulletDistance;
    return record;
}

GunData MakeGun(int id, float dame, float fireRate, float bulletDistance) {
    GunData gun;
    gun.id = id;
    gun.dame = dame;
    gun.fireRate = fireRate;
    gun.bulletDistance = bulletDistance;
    return gun;
}

// The gunId links the skin to the gun whose stats the panel shows for it. The guns in this fixture
// get no image, since the icon comes from the skin.
SkinData MakeSkin(int id, int gunId) {
    SkinData skin;
    skin.id = id;
    skin.gunId = gunId;
    skin.image = std::make_shared<Sprite>("Skin" + std::to_string(id), glm::vec2(64.f));
    return skin;
}

class PopUpRewardTest : public PopupTestScene {
protected:
    PopUpRewardTest() {
        // In each list a record's position equals its id, so one number serves both as the index
        // for Fill and as the id expected afterwards. Keep that when adding records. Skin 1 points
        // at gun 1, whose power and fire rate differ from gun 0's, so a panel that read the wrong
        // gun would show other numbers.
        GameManager& game = GameManager::Instance();
        game.listGloveData = {MakeAccessory<GloveData>(0, 1.f, 0.5f, 10.f),
                              MakeAccessory<GloveData>(1, 2.5f, 1.f, 20.f)};
        game.listTattooData = {MakeAccessory<TattoData>(0, 0.5f, 0.25f, 5.f),
                               MakeAccessory<TattoData>(1, 1.5f, 0.75f, 15.f)};
        game.listClockData = {MakeAccessory<ClockData>(0, 2.f, 1.5f, 3.f),
                              MakeAccessory<ClockData>(1, 4.f, 3.f, 6.f)};
        game.listGunData = {MakeGun(0, 1.f, 1.f, 30.f), MakeGun(1, 3.f, 2.f, 30.f)};
        game.listSkinData = {MakeSkin(0, 0), MakeSkin(1, 1)};
    }

    PopUpReward& MakePanel() {
        RectTransform& rect = MakePanelRect("PopUpReward");
        GameObject& object = rect.GetGameObject();
        World::BuildScope scope(world);
        PopUpReward& panel = object.AddComponent<PopUpReward>();
        panel.rewardIcon = MakeImage("RewardIcon", &rect);
        panel.powerText = MakeText("PowerText", &rect);
        panel.fireRateText = MakeText("FireRateText", &rect);
        panel.rangeText = MakeText("RangeText", &rect);
        panel.claimAdsButton = MakeButton("ClaimAdsButton", {540, 700}, &rect);
        panel.closeButton = MakeButton("CloseButton", {540, 400}, &rect);
        // The panel stays inactive so that a caller can fill it and set its close callback before
        // it is switched on.
        object.SetActive(false);
        return panel;
    }

    // Fills the panel with record `index` of the kind, as the main screen does.
    static void Fill(PopUpReward& panel, Accessory kind, int index) {
        const GameManager& game = GameManager::Instance();
        switch (kind) {
            case Accessory::GLOVE:
                panel.Init(game.listGloveData[index]);
                break;
            case Accessory::TATTOO:
                panel.Init(game.listTattooData[index]);
                break;
            case Accessory::CLOCK:
                panel.Init(game.listClockData[index]);
                break;
            case Accessory::SKIN:
                panel.Init(game.listSkinData[index]);
                break;
        }
    }

    // The order matters: the record and the callback are in place before activation, and one frame
    // then runs before the test taps anything.
    PopUpReward& Open(Accessory kind, int index) {
        PopUpReward& panel = MakePanel();
        Fill(panel, kind, index);
        panel.OnCloseAction = [this] { ++closeActions; };
        panel.GetGameObject().SetActive(true);
        Frame();
        return panel;
    }

    // Saves the id as the worn one of its kind, with -1 standing for nothing worn. Skins do
    // nothing here because their texts are not compared with a worn item.
    static void Wear(Accessory kind, int id) {
        switch (kind) {
            case Accessory::GLOVE:
                Prefs::SAVEGLOVEID(id);
                break;
            case Accessory::TATTOO:
                Prefs::SAVETATTOOID(id);
                break;
            case Accessory::CLOCK:
                Prefs::SAVECLOCKID(id);
                break;
            case Accessory::SKIN:
                break;
        }
    }

    // Whether the record with id 1 of the kind is now the worn (or, for a skin, owned) one.
    static bool Granted(Accessory kind) {
        // The claim tests offer record 1, so the id is fixed here. The three accessories are read
        // back through the same Prefs names that Wear writes, called without an argument, while a
        // skin is looked up by its own id.
        switch (kind) {
            case Accessory::GLOVE:
                return Prefs::SAVEGLOVEID() == 1;
            case Accessory::TATTOO:
                return Prefs::SAVETATTOOID() == 1;
            case Accessory::CLOCK:
                return Prefs::SAVECLOCKID() == 1;
            case Accessory::SKIN:
                return Prefs::GET_SKIN(1) == 1;
        }
        // Reached only by a value outside the four cases above, since each of them returns.
        return false;
    }

    int closeActions = 0;
};

// One row of the comparison test: the id saved as worn, the index offered, and the three texts
// expected from that pair.
struct ComparisonCase {
    Accessory kind;
    int wornId;
    int offered;
    const char* power;
    const char* fireRate;
    const char* range;
};

// Each text reads worn value, then offered value, with trailing zeros dropped. With glove 0 worn
// and glove 1 offered, power goes from 1 to 2.5 and gives ":+1 >> +2.5". The tattoo row offers the
// weaker item, so a drop must be shown as plainly as a gain.
TEST_F(PopUpRewardTest, TextsCompareTheWornAccessoryWithTheOfferedOne) {
    const ComparisonCase cases[] = {
        {Accessory::GLOVE, -1, 1, ":+0 >> +2.5", ":+0 >> +1", ":+0 >> +20"},
        {Accessory::GLOVE, 0, 1, ":+1 >> +2.5", ":+0.5 >> +1", ":+10 >> +20"},
        {Accessory::TATTOO, 1, 0, ":+1.5 >> +0.5", ":+0.75 >> +0.25", ":+15 >> +5"},
        {Accessory::CLOCK, -1, 0, ":+0 >> +2", ":+0 >> +1.5", ":+0 >> +3"},
        // A damaged save: compared as if nothing were worn.
        {Accessory::CLOCK, 9, 1, ":+0 >> +4", ":+0 >> +3", ":+0 >> +6"},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(std::string(c.power) + " " + c.fireRate + " " + c.range);
        // Must come before Fill. The panel is never switched on here and no frame runs, so the
        // texts checked below have to be written by Init itself from the id saved at that point.
        Wear(c.kind, c.wornId);
        PopUpReward& panel = MakePanel();
        Fill(panel, c.kind, c.offered);
        EXPECT_EQ(panel.powerText->text, c.power);
        EXPECT_EQ(panel.fireRateText->text, c.fireRate);
        EXPECT_EQ(panel.rangeText->text, c.range);
        EXPECT_EQ(panel.type, static_cast<int>(c.kind));
        EXPECT_EQ(panel.id, c.offered);
        EXPECT_EQ(panel.rewardIcon->sprite->Name(), "Accessory" + std::to_string(c.offered));
        // Puts the kind back to nothing worn, so that a row's id does not stay in Prefs for the
        // rows after it.
        Wear(c.kind, -1);
    }
    // Comes from the last row: the clock catalogue holds ids 0 and 1, so a worn id of 9 cannot be
    // found.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PopUpReward: worn id 9 is not in its catalogue"));
}

// A skin shows single values with one decimal instead of a comparison. Skin 1 uses gun 1, so the
// texts are 3 * 1.3 = 3.9, 2 * 1.3 = 2.6 and 30 * 1.3 = 39.0.
TEST_F(PopUpRewardTest, SkinShowsItsGunMadeStrongerByThirtyPercent) {
    PopUpReward& panel = MakePanel();
    Fill(panel, Accessory::SKIN, 1);
    EXPECT_EQ(panel.powerText->text, "3.9");
    EXPECT_EQ(panel.fireRateText->text, "2.6");
    EXPECT_EQ(panel.rangeText->text, "39.0");
    EXPECT_EQ(panel.type, 3);
    EXPECT_EQ(panel.id, 1);
    EXPECT_EQ(panel.rewardIcon->sprite->Name(), "Skin1");
}

struct RewardClaimCase {
    const char* name;
    Video video;
    Accessory kind;
    // The user presses the close button instead of claiming.
    bool declines;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const RewardClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class PopUpRewardClaimTest : public PopUpRewardTest,
                             public testing::WithParamInterface<RewardClaimCase> {};

// Two facts decide every expectation: the reward is granted if the video pays and the player did
// not decline, and the panel closes if it was granted or declined. "Declined" has a paying video
// but taps close, so it closes without a grant. "GloveClosesEarly" does neither, so the panel
// stays up and time stays stopped.
TEST_P(PopUpRewardClaimTest, GrantsAndClosesOnceOnlyWhenTheVideoPays) {
    const RewardClaimCase& c = GetParam();
    StartAds(c.video);
    TopicCounter grants(ObserverKey::GrantReward);
    PopUpReward& panel = Open(c.kind, 1);
    // Stops time before the tap, so that a timeScale of 1 afterwards shows that closing resumed
    // the game.
    GameManager::Instance().Pause();

    Tap(c.declines ? *panel.closeButton : *panel.claimAdsButton);
    WaitOutTheVideo();

    const bool granted = c.video == Video::Pays && !c.declines;
    const bool closed = granted || c.declines;
    EXPECT_EQ(Granted(c.kind), granted);
    EXPECT_EQ(grants.count, granted ? 1 : 0);
    EXPECT_EQ(EventCount("Reward_PopUpReward"), granted ? 1 : 0);
    EXPECT_EQ(closeActions, closed ? 1 : 0);
    EXPECT_EQ(panel.GetGameObject().ActiveSelf(), !closed);
    EXPECT_EQ(Time::timeScale, closed ? 1.f : 0.f);
    EXPECT_EQ(SoundsPlayed(StringConst::SOUND_CLICK), closed ? 1 : 0);
    // After a video that did not pay, both buttons must work so that the player can try again or
    // leave.
    if (!closed) {
        EXPECT_TRUE(panel.claimAdsButton->Interactable());
        EXPECT_TRUE(panel.closeButton->Interactable());
    }
}

// Covers a paid claim for all four kinds, two ways of not being paid, and declining. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Videos, PopUpRewardClaimTest,
    testing::Values(RewardClaimCase{"GlovePays", Video::Pays, Accessory::GLOVE, false},
                    RewardClaimCase{"TattooPays", Video::Pays, Accessory::TATTOO, false},
                    RewardClaimCase{"ClockPays", Video::Pays, Accessory::CLOCK, false},
                    RewardClaimCase{"SkinPays", Video::Pays, Accessory::SKIN, false},
                    RewardClaimCase{"GloveClosesEarly", Video::ClosesEarly, Accessory::GLOVE,
                                    false},
                    RewardClaimCase{"SkinUnavailable", Video::Unavailable, Accessory::SKIN, false},
                    RewardClaimCase{"Declined", Video::Pays, Accessory::CLOCK, true}),
    [](const testing::TestParamInfo<RewardClaimCase>& info) { return info.param.name; });

}  // namespace
