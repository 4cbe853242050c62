/*
 * Pins down the analytics event names by logging through the game's helpers and reading the names
 * back, in order, from the offline sink.
 */
#include "game/services/AnalyticsEvents.h"

#include "tests/game/services/ServicesTestWorld.h"

namespace {

class AnalyticsEventsTest : public ServicesTestWorld {
protected:
    std::vector<std::string> Logged() { return Services().OfflineAnalyticsSink().EventNames(); }
};

TEST_F(AnalyticsEventsTest, LevelNumbersHaveTwoDigitsAtLeast) {
    // Two digits are a minimum, not a fixed width: 9 becomes 09, while 100 keeps its three digits.
    const std::pair<int, const char*> cases[] = {
        {1, "01"}, {9, "09"}, {10, "10"}, {12, "12"}, {100, "100"}};
    for (const auto& [level, text] : cases) {
        EXPECT_EQ(AnalyticsEvents::LevelNumber(level), text);
    }
    AnalyticsEvents::LogStartLevel(9);
    AnalyticsEvents::LogPlayLevel(10);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Start_Level_09", "Play_Level_10"}));
}

TEST_F(AnalyticsEventsTest, NamesJoinTheirPrefixAndSuffixDirectly) {
    AnalyticsEvents::LogClickButton("Double_Gun");
    AnalyticsEvents::LogReward("Double_Gun");
    AnalyticsEvents::LogRewardUpgrade("FIRERATE");
    // The two flags together choose the connection word and the ending: both true gives
    // True_Start, both false gives False_Ingame.
    AnalyticsEvents::LogInternetCheck(true, true);
    AnalyticsEvents::LogInternetCheck(false, false);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Click_Button_Double_Gun", "Reward_Double_Gun",
                                                  "Reward_Up_FIRERATE", "Internet_Check_True_Start",
                                                  "Internet_Check_False_Ingame"}));
}

}  // namespace
