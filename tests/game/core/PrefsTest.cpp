/*
 * Pins down the stored preferences behind the `Prefs` accessors: their defaults, keys and value
 * types, and the notifications that some setters send. Each accessor name is overloaded, reading
 * without a value and writing with one. The tests go through an accessor on one side and the raw
 * `PreferenceStore` on the other, so a wrong key cannot cancel itself out. Power depends on more
 * than its own key, as it is read against the gun list of `GameManager`, which the fixture fills
 * first.
 */
#include "game/core/Prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/level/GameManager.h"

using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Three guns with damage 10, 15 and 20, whose list positions serve as gun ids 0 to 2. `world`
    // is already constructed when this body runs, so the manager is created inside it, and later
    // `Instance()` calls return that same manager.
    PrefsTest() {
        for (float dame : {10.f, 15.f, 20.f}) {
            GunData gun;
            gun.dame = dame;
            GameManager::Instance().listGunData.push_back(gun);
        }
    }
    // Direct access to the store, past the accessors and their side effects.
    PreferenceStore& Store() { return world.Prefs(); }

    World world;
};

TEST_F(PrefsTest, AFreshStoreReadsTheDefaults) {
    // The key only labels a failure here. Integer getters are cast to float so that one table can
    // hold them all, which is exact for values this small.
    struct Case {
        const char* key;
        std::function<float()> read;
        float expected;
    };
    const std::vector<Case> cases = {
        {"Level", [] { return float(Prefs::SAVELEVEL()); }, 1},
        {"Money", [] { return Prefs::SAVEMONEY(); }, 0},
        {"Ticket", [] { return float(Prefs::SAVETICKET()); }, 0},
        {"Power", [] { return Prefs::SAVEPOWER(); }, 10},  // gun 0's damage
        {"Capacity", [] { return Prefs::SAVECAPACITY(); }, 5},
        {"Fire rate", [] { return Prefs::SAVEFIRERATE(); }, 0},
        {"Income", [] { return Prefs::SAVEINCOME(); }, 0},
        {"Power.Process", [] { return float(Prefs::SAVEPOWERPROCESS()); }, 0},
        {"Capacity.Process", [] { return float(Prefs::SAVECAPACITYPROCESS()); }, 0},
        {"FireRate.Process", [] { return float(Prefs::SAVEFIRERATEPROCESS()); }, 0},
        {"Income.Process", [] { return float(Prefs::SAVEINCOMEPROCESS()); }, 0},
        {"Upgrade.Process", [] { return float(Prefs::SAVEUPGRADEPROCESS()); }, 3},
        {"Gun.Id", [] { return float(Prefs::SAVEGUNID()); }, 0},
        {"Glove.Id", [] { return float(Prefs::SAVEGLOVEID()); }, -1},
        {"Tatto.Id", [] { return float(Prefs::SAVETATTOOID()); }, -1},
        {"Clock.Id", [] { return float(Prefs::SAVECLOCKID()); }, -1},
        {"Skin.Id.0", [] { return float(Prefs::GET_SKIN(0)); }, 0},
        {"Save.Owned.Gun.0", [] { return float(Prefs::GET_WEAPON_OWNED(0)); }, 0},
        {"Save.Reward.Type", [] { return float(Prefs::SAVE_REWARD_TYPE()); }, 0},
        {"Save.Reward.Id", [] { return float(Prefs::SAVE_REWARD_ID()); }, 1},
        {"Save.Reward.Process", [] { return Prefs::SAVE_REWARD_PROCESS(); }, 0},
        {"Save.Have.Double.Gun.Button", [] { return float(Prefs::SAVEHAVEDOUBLEGUNBUTTON()); }, 0},
        {"Internet", [] { return float(Prefs::SAVE_INTERNET()); }, 0},
        {"Time.Play.Level", [] { return float(Prefs::SAVEPLAYLEVELTIME()); }, 0},
    };
    // Nothing is written before or between the reads, so every getter meets an absent key. Power
    // still reads 10, because its stored bonus of 0 is added to the damage of gun 0.
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), c.expected) << c.key;
    }
}

// Each accessor writes its own key, with its own type.
TEST_F(PrefsTest, EverySetterWritesItsKey) {
    // `isFloat` states which type the setter must store, and so which typed read checks it. Power
    // and the gun id are not in the table: power stores a difference instead of the given value,
    // and the gun id setter changes other keys too. Both have tests of their own below.
    struct Case {
        const char* key;
        std::function<void()> write;
        bool isFloat;
    };
    const std::vector<Case> cases = {
        {"Level", [] { Prefs::SAVELEVEL(7); }, false},
        {"Money", [] { Prefs::SAVEMONEY(7); }, true},
        {"Ticket", [] { Prefs::SAVETICKET(7); }, false},
        {"Capacity", [] { Prefs::SAVECAPACITY(7); }, true},
        {"Fire rate", [] { Prefs::SAVEFIRERATE(7); }, true},
        {"Income", [] { Prefs::SAVEINCOME(7); }, true},
        {"Power.Process", [] { Prefs::SAVEPOWERPROCESS(7); }, false},
        {"Capacity.Process", [] { Prefs::SAVECAPACITYPROCESS(7); }, false},
        {"FireRate.Process", [] { Prefs::SAVEFIRERATEPROCESS(7); }, false},
        {"Income.Process", [] { Prefs::SAVEINCOMEPROCESS(7); }, false},
        {"Upgrade.Process", [] { Prefs::SAVEUPGRADEPROCESS(7); }, false},
        {"Glove.Id", [] { Prefs::SAVEGLOVEID(7); }, false},
        {"Tatto.Id", [] { Prefs::SAVETATTOOID(7); }, false},
        {"Clock.Id", [] { Prefs::SAVECLOCKID(7); }, false},
        {"Skin.Id.3", [] { Prefs::SET_SKIN_(3, 7); }, false},
        {"Skin.Id.-1", [] { Prefs::SET_SKIN_(-1, 7); }, false},
        {"Save.Owned.Gun.12", [] { Prefs::SET_WEAPON_OWNED(12, 7); }, false},
        {"Save.Reward.Type", [] { Prefs::SAVE_REWARD_TYPE(7); }, false},
        {"Save.Reward.Id", [] { Prefs::SAVE_REWARD_ID(7); }, false},
        {"Save.Reward.Process", [] { Prefs::SAVE_REWARD_PROCESS(7); }, true},
        {"Save.Have.Double.Gun.Button", [] { Prefs::SAVEHAVEDOUBLEGUNBUTTON(7); }, false},
        {"Internet", [] { Prefs::SAVE_INTERNET(7); }, false},
        {"Time.Play.Level", [] { Prefs::SAVEPLAYLEVELTIME(7); }, false},
    };
    for (const Case& c : cases) {
        // Every case writes 7, so a 7 left by an earlier setter under the wrong key could pass for
        // this one's result. Clearing the store rules that out.
        Store().DeleteAll();
        c.write();
        if (c.isFloat) {
            EXPECT_EQ(Store().GetFloat(c.key), 7.f) << c.key;
        } else {
            EXPECT_EQ(Store().GetInt(c.key), 7) << c.key;
        }
    }
}

// The first read comes before the direct writes, so a getter that kept its first result would
// still return 0 for the gun afterwards.
TEST_F(PrefsTest, GettersReadTheStoreOnEveryCall) {
    EXPECT_EQ(Prefs::GET_WEAPON_OWNED(0), 0);
    Store().SetInt("Save.Owned.Gun.0", 1);
    Store().SetFloat("Capacity", 6.5f);
    EXPECT_EQ(Prefs::GET_WEAPON_OWNED(0), 1);
    EXPECT_EQ(Prefs::SAVECAPACITY(), 6.5f);
}

// The store holds the power above the gun's damage: 12 with gun 0 is kept as 12 - 10 = 2, and
// reading adds the 10 back. With gun 1 the same bonus gives 15 + 2 = 17. The gun id is written
// directly, so the setter's resets and notification stay out of the test.
TEST_F(PrefsTest, PowerIsABonusOverTheCurrentGunAndFollowsAGunChange) {
    Prefs::SAVEPOWER(12);
    EXPECT_EQ(Store().GetFloat("Power"), 2.f);
    EXPECT_EQ(Prefs::SAVEPOWER(), 12.f);

    Store().SetInt("Gun.Id", 1);
    EXPECT_EQ(Prefs::SAVEPOWER(), 17.f);
}

// Id 2 is the last valid position, while 3 and 50 lie past the end. All three use the last gun's
// damage of 20, so 25 is stored as 5 and reads back as 25.
TEST_F(PrefsTest, PowerPastTheEndOfTheCatalogueIsTakenAgainstTheLastGun) {
    for (int gunId : {2, 3, 50}) {
        Store().SetInt("Gun.Id", gunId);
        Prefs::SAVEPOWER(25);
        EXPECT_EQ(Store().GetFloat("Power"), 5.f) << gunId;
        EXPECT_EQ(Prefs::SAVEPOWER(), 25.f) << gunId;
    }
}

// With an empty list the base damage is 0, so the stored bonus of 4 is also the result. The error
// line shows that the missing guns are reported and not indexed.
TEST_F(PrefsTest, PowerWithoutAGunCatalogueIsLoggedAndTakenOverNoDamage) {
    LogCapture log;
    GameManager::Instance().listGunData.clear();
    Store().SetFloat("Power", 4.f);
    EXPECT_EQ(Prefs::SAVEPOWER(), 4.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no guns"));
}

// Sees the store at the moment "Upgrade.Gun" arrives.
struct GunChangeProbe {
    // Each entry is built while the notification is being delivered, so it shows what a listener
    // can already read at that moment, not the state after the setter returns. The four step
    // counters are joined without separators, which makes four zeros read "0000". The payload must
    // be present and hold an `int`.
    std::vector<std::string> seen;
    void OnUpgradeGun(ObserverData data) {
        seen.push_back("payload " + std::to_string(std::get<int>(*data)) + ", gun " +
                       std::to_string(Prefs::SAVEGUNID()) + ", steps " +
                       std::to_string(Prefs::SAVEPOWERPROCESS()) +
                       std::to_string(Prefs::SAVECAPACITYPROCESS()) +
                       std::to_string(Prefs::SAVEFIRERATEPROCESS()) +
                       std::to_string(Prefs::SAVEINCOMEPROCESS()) + ", levels " +
                       std::to_string(Prefs::SAVEUPGRADEPROCESS()));
    }
};

TEST_F(PrefsTest, GunIdSetterResetsTheCountersBeforeItPublishes) {
    // The counters start away from zero so that a missing or late reset would show up as 4 in the
    // probe's text.
    Prefs::SAVEPOWERPROCESS(4);
    Prefs::SAVECAPACITYPROCESS(4);
    Prefs::SAVEFIRERATEPROCESS(4);
    Prefs::SAVEINCOMEPROCESS(4);
    GunChangeProbe probe;
    Observer::Instance().AddObserver(
        ObserverKey::UpgradeGun, Observer::CallBackObserver(&probe, &GunChangeProbe::OnUpgradeGun));

    Prefs::SAVEGUNID(2);
    // Comparing the whole list also proves that one write sends one notification. The upgrade
    // levels, 3 in a fresh store, already read 5 when it arrives.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"payload 2, gun 2, steps 0000, levels 5"}));
}

// Money arrives without a payload and ticket with an `int`. A payload on money would be recorded
// under a different text and fail the comparison.
struct Counts {
    std::vector<std::string> seen;
    void OnMoney(ObserverData data) { seen.push_back(data ? "money with payload" : "money"); }
    void OnTicket(ObserverData data) {
        seen.push_back("ticket " + std::to_string(std::get<int>(*data)));
    }
};

TEST_F(PrefsTest, MoneyAndTicketPublishOnEveryWrite) {
    Counts counts;
    Observer& hub = Observer::Instance();
    hub.AddObserver(ObserverKey::Money, Observer::CallBackObserver(&counts, &Counts::OnMoney));
    hub.AddObserver(ObserverKey::Ticket, Observer::CallBackObserver(&counts, &Counts::OnTicket));

    // Each value is written twice, so a setter that skipped unchanged values would leave two
    // entries instead of four. Money still reads 5 at the end: the setter replaces the amount and
    // does not add to it.
    Prefs::SAVEMONEY(5);
    Prefs::SAVEMONEY(5);
    Prefs::SAVETICKET(3);
    Prefs::SAVETICKET(3);
    EXPECT_EQ(counts.seen, (std::vector<std::string>{"money", "money", "ticket 3", "ticket 3"}));
    EXPECT_EQ(Prefs::SAVEMONEY(), 5.f);
}

}  // namespace
