#pragma once

#include <string>

// The analytics events the game logs, by name: a prefix of StringConst joined directly with
// its suffix. Every event but the ad impression goes without parameters.
class AnalyticsEvents {
public:
    static void LogEvent(const std::string& name);

    // Two digits at least: level 1 is "01", level 12 is "12", level 100 is "100".
    static std::string LevelNumber(int level);
    static void LogStartLevel(int level);
    static void LogPlayLevel(int level);
    // "Setting", "Shop", "Double_Gun".
    static void LogClickButton(const std::string& button);
    // "Double_Gun", or the name of the panel whose claim paid.
    static void LogReward(const std::string& what);
    // The UpgradeType enumerator's name: "POWER", "CAPACITY", "FIRERATE", "INCOME".
    static void LogRewardUpgrade(const std::string& upgradeTypeName);
    // At the loading screen's start, or in game when the reachability changed.
    static void LogInternetCheck(bool reachable, bool atStart);
};
