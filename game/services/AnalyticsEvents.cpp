/*
 * Joins StringConst prefixes with their suffixes and sends each finished name through LogEvent to
 * the analytics service that SdkServices holds at that moment; nothing is stored here, so the
 * calls may come in any order.
 */
#include "game/services/AnalyticsEvents.h"

#include "game/core/StringConst.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/core/SdkServices.h"

void AnalyticsEvents::LogEvent(const std::string& name) {
    sdk::SdkServices::Current().Analytics().LogEvent(name);
}

std::string AnalyticsEvents::LevelNumber(int level) {
    // Only 0 to 9 gain a zero: 7 gives "07", 12 stays "12", and a negative such as -3 gives "-3".
    return (level >= 0 && level <= 9 ? "0" : "") + std::to_string(level);
}

void AnalyticsEvents::LogStartLevel(int level) {
    LogEvent(StringConst::FB_START_LEVEL_ + LevelNumber(level));
}

void AnalyticsEvents::LogPlayLevel(int level) {
    LogEvent(StringConst::FB_PLAY_LEVEL_ + LevelNumber(level));
}

void AnalyticsEvents::LogClickButton(const std::string& button) {
    LogEvent(StringConst::FB_CLICK_BUTTON_ + button);
}

void AnalyticsEvents::LogReward(const std::string& what) {
    LogEvent(StringConst::FB_REWARD_ + what);
}

void AnalyticsEvents::LogRewardUpgrade(const std::string& upgradeTypeName) {
    LogReward("Up_" + upgradeTypeName);
}

void AnalyticsEvents::LogInternetCheck(bool reachable, bool atStart) {
    LogEvent(StringConst::FB_INTERNET_CHECK_ + (reachable ? "True" : "False") +
             (atStart ? "_Start" : "_Ingame"));
}
