/*
 * Exercises how the settings are read from JSON, from the shipped file to a change of the offline
 * ads behaviour at run time. Parse takes the text and a name that opens its warnings;
 * LoadFromAssets looks for sdk_settings.json under the assets root, which the failure tests point
 * at a temporary directory. A document that is missing or not an object is an error and yields
 * defaults, while a wrong field costs a warning and only itself. The tests check both the
 * resulting values and the captured log.
 */
#include "sdk/core/SdkSettings.h"

#include "engine/io/Resources.h"
#include "engine/io/TextFile.h"
#include "sdk/ads/AppKey.h"
#include "tests/engine/io/ScopedTempDir.h"
#include "tests/sdk/SdkTestWorld.h"

namespace sdk {
namespace {

using engine::LogLevel;

class SdkSettingsTest : public SdkTestWorld {
protected:
    // The assets root is static state, so it is cleared to keep later tests from looking in this
    // one's temporary directory.
    ~SdkSettingsTest() override { engine::Resources::SetAssetsRoot({}); }

    // Shared by the missing and the broken file tests, which holds both failures to the same
    // defaults.
    void ExpectSafeDefaults(const SdkSettings& settings) {
        EXPECT_EQ(settings.ads.appKeyAndroid, "");
        EXPECT_EQ(settings.ads.testAppKey, "");
        EXPECT_FALSE(settings.ads.enableTestMode);
        EXPECT_EQ(settings.ads.bannerPosition, BannerPosition::Bottom);
    }

    engine::ScopedTempDir dir;
};

TEST_F(SdkSettingsTest, ShippedFileIsCompleteAndClean) {
    std::string error;
    // Reads straight from the source tree, so the result does not depend on the assets root.
    const auto text = engine::TextFile::Read(
        std::string(CHAMBER_SOURCE_DIR) + "/assets/" + std::string(SdkSettings::kAssetPath), error);
    ASSERT_TRUE(text) << error;

    const SdkSettings settings = SdkSettings::Parse(*text, "shipped settings");
    // Unknown names and bad values are logged as warnings, so a count of zero means each setting
    // in the file was accepted.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(IsWellFormedAppKey(settings.ads.appKeyAndroid));
    EXPECT_TRUE(IsWellFormedAppKey(settings.ads.testAppKey));
    // Two well-formed keys could still be the same key entered twice.
    EXPECT_NE(settings.ads.appKeyAndroid, settings.ads.testAppKey);
}

TEST_F(SdkSettingsTest, MissingFileIsReportedAndGivesSafeDefaults) {
    engine::Resources::SetAssetsRoot(dir.Path());
    const SdkSettings settings = SdkSettings::LoadFromAssets();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sdk_settings.json not found"));
    ExpectSafeDefaults(settings);
}

TEST_F(SdkSettingsTest, BrokenFileIsReportedAndGivesSafeDefaults) {
    // The last is nested deeply enough to overflow the stack when written back.
    const std::string deep =
        "{\"ads\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // In turn: an object cut short, valid JSON of the wrong kind, an empty file, and the deep one.
    // All must end in the same error.
    for (const std::string& text : {std::string("{\"ads\": {\"appKeyAndroid\": \"0123abcd\""),
                                    std::string("[1, 2]"), std::string(), deep}) {
        // The deep text is over 200000 characters long; the first 40 are enough to tell the cases
        // apart in a failure message.
        SCOPED_TRACE(text.substr(0, 40));
        // Without this the error logged for the first text would satisfy the check for all the
        // others.
        log.Clear();
        engine::ScopedTempDir::Write(dir.Path() / "sdk_settings.json", text);
        engine::Resources::SetAssetsRoot(dir.Path());
        const SdkSettings settings = SdkSettings::LoadFromAssets();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "sdk_settings.json is not a JSON object"));
        ExpectSafeDefaults(settings);
    }
}

TEST_F(SdkSettingsTest, EachWrongFieldIsNamedAndLosesNothingElse) {
    // The field is a JSON member without the outer braces; the warning is the part of the message
    // expected right after "settings: ".
    struct Case {
        const char* field;
        const char* warning;
    };
    // Covers wrong types, values out of range and a misspelt name. 18446744073709551615 is the
    // largest unsigned 64-bit number, which a plain conversion to a signed one would turn into -1,
    // so it has to be caught before that.
    const Case cases[] = {
        {R"("ads": {"appKeyAndroid": "0123ABCD"})", "ads.appKeyAndroid must be 8 lowercase"},
        {R"("ads": {"enableTestMode": "yes"})", "ads.enableTestMode must be true or false"},
        {R"("ads": {"bannerPosition": "middle"})", "ads.bannerPosition must be one of"},
        {R"("offlineAds": {"loadDelay": -1})", "offlineAds.loadDelay must be a number of seconds"},
        {R"("offlineAds": {"viewer": 3})", "offlineAds.viewer must be one of"},
        {R"("offlineAds": {"rewardedRevenue": "lots"})", "offlineAds.rewardedRevenue must be"},
        {R"("offlineAds": {"viewr": "watch"})", "offlineAds.viewr is not a known setting"},
        {R"("social": [])", "social must be an object"},
        {R"("analytics": {"missingDependencies": [1]})",
         "analytics.missingDependencies must be a list of strings"},
        // Beyond a float, a delay was undefined behaviour; beyond an hour it never ends.
        {R"("offlineAds": {"loadDelay": 1e300})",
         "offlineAds.loadDelay must be a number of seconds from 0 to 3600"},
        {R"("social": {"initDelay": 1e9})", "social.initDelay must be a number of seconds"},
        {R"("offlineAds": {"rewardAmount": 18446744073709551615})",
         "offlineAds.rewardAmount must be a whole number from 0 to"},
        {R"("offlineAds": {"rewardAmount": -3})", "offlineAds.rewardAmount must be a whole"},
        {R"("offlineAds": {"bannerRevenue": 1e300})", "offlineAds.bannerRevenue must be a revenue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        log.Clear();
        // Adds a valid section beside the wrong field, giving for example {"social": [],
        // "appOpenAd": {...}}. A new case must not use appOpenAd itself, or the key would appear
        // twice.
        const std::string text =
            std::string("{") + c.field + R"(, "appOpenAd": {"seconds": 7, "viewer": "manual"}})";
        const SdkSettings settings = SdkSettings::Parse(text, "settings");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("settings: ") + c.warning));
        EXPECT_EQ(settings.appOpenAd.seconds, 7.f);
        EXPECT_EQ(settings.appOpenAd.viewer, ViewerBehaviour::Manual);
    }
}

TEST_F(SdkSettingsTest, ReadsEveryKindOfValue) {
    const SdkSettings settings = SdkSettings::Parse(R"({
        "ads": {"appKeyAndroid": "0123abcd", "testAppKey": "fedc9876", "enableTestMode": true,
                "bannerPosition": "top", "platformName": "p", "revenueSourceName": "s"},
        "offlineAds": {"rewardedFill": false, "rewardedSeconds": 2.5, "viewer": "reward_after_close",
                       "eventGroups": "per_format", "bannerRevenue": null, "rewardAmount": 3},
        "social": {"initSucceeds": false},
        "analytics": {"missingDependencies": ["play-services"]}
    })",
                                                    "settings");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(settings.ads.testAppKey, "fedc9876");
    EXPECT_TRUE(settings.ads.enableTestMode);
    EXPECT_EQ(settings.ads.bannerPosition, BannerPosition::Top);
    EXPECT_EQ(settings.ads.revenueSourceName, "s");
    EXPECT_FALSE(settings.offlineAds.rewardedFill);
    // Absent from the text, so the default stays although other fields of its section are given.
    EXPECT_TRUE(settings.offlineAds.interstitialFill);
    // 2.5 has an exact float form, so plain equality holds.
    EXPECT_EQ(settings.offlineAds.rewardedSeconds, 2.5f);
    EXPECT_EQ(settings.offlineAds.viewer, ViewerBehaviour::RewardAfterClose);
    EXPECT_EQ(settings.offlineAds.eventGroups, EventGroups::PerFormat);
    // A null is taken without a warning, unlike the 1e300 given for the same field in the test
    // above.
    EXPECT_FALSE(settings.offlineAds.bannerRevenue);
    EXPECT_EQ(settings.offlineAds.rewardAmount, 3);
    EXPECT_FALSE(settings.social.initSucceeds);
    EXPECT_EQ(settings.missingAnalyticsDependencies, std::vector<std::string>{"play-services"});
}

TEST_F(SdkSettingsTest, BehaviourIsSwitchedAtRunTimeFromJson) {
    OfflineAdsBehaviour behaviour;
    // Only the two named fields change; interstitialFill keeps the value it had.
    ASSERT_TRUE(SdkSettings::ApplyOfflineAds(R"({"viewer": "close_early", "rewardedFill": false})",
                                             behaviour));
    EXPECT_EQ(behaviour.viewer, ViewerBehaviour::CloseEarly);
    EXPECT_FALSE(behaviour.rewardedFill);
    EXPECT_TRUE(behaviour.interstitialFill);

    // This text is not JSON, so the call fails, and the close_early set before must survive.
    EXPECT_FALSE(SdkSettings::ApplyOfflineAds("viewer=watch", behaviour));
    EXPECT_EQ(behaviour.viewer, ViewerBehaviour::CloseEarly);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the behaviour is unchanged"));
}

}  // namespace
}  // namespace sdk
