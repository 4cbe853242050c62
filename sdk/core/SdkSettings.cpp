/*
 * Turns the JSON text of the SDK settings into a filled SdkSettings, and lays an object of
 * offline-ads fields over a behaviour that is already in use. Text first passes ParseObject, which
 * lets only a JSON object through; each section then gets its own SectionReader and a small
 * function that pairs key names with fields. A field is written only after its value has passed
 * the check, so a bad value costs a log line and not the rest of the settings. A reader remembers
 * the keys it was asked for, which is why WarnUnknown has to come after the last read.
 */
#include "sdk/core/SdkSettings.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/io/JsonReader.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "sdk/ads/AppKey.h"
#include "sdk/core/NumberText.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

// The stand-ins wait in game time, so a longer delay would never end.
constexpr double kMaxSeconds = 3600.0;
// Upper limit for whole numbers and for revenues. It lies well inside the range of int, so a count
// that passed the check converts without overflow.
constexpr double kMaxCount = 1e6;
constexpr int kReportedUnknown = 20;

// Both ends are included. The type test has to come first, because get<double>() throws on a
// string, an object or null.
bool InRange(const Json& value, double min, double max) {
    return value.is_number() && value.get<double>() >= min && value.get<double>() <= max;
}

// Reads the fields of one JSON object, logging each field that has the wrong type or value
// and each field nobody asked for (usually a typo), and leaving the default in place.
class SectionReader {
public:
    // Keeps a reference to the object, not a copy, so the JSON must outlive the reader. The text
    // in where is put directly before a key in log lines and therefore brings its own separator,
    // such as a final dot.
    SectionReader(const Json& object, std::string where)
        : object(object), where(std::move(where)) {}

    const std::string& Where() const { return where; }

    // One line each for the first few; a file of a million stray keys gets one more line.
    void WarnUnknown() const {
        // The count goes up only for keys that are not in known, and it keeps going after the
        // limit. With 23 stray keys, the first 20 get a line each and the last line speaks of 23 -
        // 20 = 3 more.
        int unknown = 0;
        for (const auto& [key, value] : object.items()) {
            if (!known.count(key) && ++unknown <= kReportedUnknown) {
                engine::Log::Warning(where + key + " is not a known setting; ignored");
            }
        }
        if (unknown > kReportedUnknown) {
            engine::Log::Warning(where + std::to_string(unknown - kReportedUnknown) +
                                 " more settings that are not known; ignored");
        }
    }

    // Marks the key as known even when it is absent or its value turns out wrong, so a rejected
    // field is not reported a second time as unknown. The result points into the object and is
    // null only for an absent key; a JSON null gives a pointer to a null value.
    const Json* Find(const std::string& key) {
        known.insert(key);
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // As in the other Read overloads, an absent key leaves out as it was and logs nothing.
    void Read(const std::string& key, bool& out) {
        if (const Json* value = Find(key)) {
            if (value->is_boolean()) {
                out = value->get<bool>();
            } else {
                Reject(key, "true or false", out ? "true" : "false");
            }
        }
    }

    void Read(const std::string& key, std::string& out) {
        if (const Json* value = Find(key)) {
            if (value->is_string()) {
                out = value->get<std::string>();
            } else {
                Reject(key, "a string", "\"" + out + "\"");
            }
        }
    }

    // A count: a whole number from 0 to kMaxCount.
    void Read(const std::string& key, int& out) {
        if (const Json* value = Find(key)) {
            // The range is checked before the conversion to int, so a huge number is never
            // narrowed. A number written as 3.0 is parsed as floating point and is refused,
            // although its value is whole.
            if (InRange(*value, 0.0, kMaxCount) && value->is_number_integer()) {
                out = value->get<int>();
            } else {
                Reject(key, "a whole number from 0 to " + NumberText(kMaxCount),
                       std::to_string(out));
            }
        }
    }

    // Zero is accepted, and so is exactly kMaxSeconds: 3600 passes, 3600.5 is rejected and out
    // stays as it was.
    void ReadSeconds(const std::string& key, float& out) {
        if (const Json* value = Find(key)) {
            if (InRange(*value, 0.0, kMaxSeconds)) {
                out = value->get<float>();
            } else {
                Reject(key, "a number of seconds from 0 to " + NumberText(kMaxSeconds),
                       NumberText(out));
            }
        }
    }

    // A revenue in USD, or null for impressions without one.
    void Read(const std::string& key, std::optional<double>& out) {
        if (const Json* value = Find(key)) {
            // Null and absence differ here: null clears a revenue that had a default, while a
            // missing key keeps it.
            if (value->is_null()) {
                out.reset();
            } else if (InRange(*value, 0.0, kMaxCount)) {
                out = value->get<double>();
            } else {
                Reject(key, "a revenue from 0 to " + NumberText(kMaxCount) + ", or null",
                       "the default");
            }
        }
    }

    void Read(const std::string& key, std::vector<std::string>& out) {
        if (const Json* value = Find(key)) {
            // The array test is needed because iterating a bare JSON string visits that string
            // itself, so it would pass as a list of one and the conversion below would then throw.
            // An empty array passes and empties out.
            const bool allStrings =
                value->is_array() && std::all_of(value->begin(), value->end(),
                                                 [](const Json& item) { return item.is_string(); });
            if (allStrings) {
                out = value->get<std::vector<std::string>>();
            } else {
                Reject(key, "a list of strings", "an empty list");
            }
        }
    }

    // Needs a ToText overload for E, which names the value that stays in place when the text is
    // rejected. Anything but a string counts as unparsed without calling parse.
    template <class E>
    void ReadChoice(const std::string& key, E& out, std::optional<E> (*parse)(std::string_view),
                    std::string_view choices) {
        if (const Json* value = Find(key)) {
            const std::optional<E> parsed =
                value->is_string() ? parse(value->get<std::string>()) : std::nullopt;
            if (parsed) {
                out = *parsed;
            } else {
                Reject(key, "one of " + std::string(choices), std::string(ToText(out)));
            }
        }
    }

    // Unlike the other fields, a missing key is worth a warning here. The log lines name the
    // setting but do not show the value that was found, and out is changed only by a well-formed
    // key.
    void ReadAppKey(const std::string& key, std::string& out) {
        const Json* value = Find(key);
        if (!value) {
            engine::Log::Warning(where + key + " is missing; the ad SDK cannot start with it");
        } else if (!value->is_string() || !IsWellFormedAppKey(value->get<std::string>())) {
            engine::Log::Warning(where + key +
                                 " must be 8 lowercase hexadecimal characters; the ad SDK "
                                 "cannot start with it");
        } else {
            out = value->get<std::string>();
        }
    }

    // Only writes the log line. Leaving the field untouched is up to the caller, and kept has to
    // describe what it still holds.
    void Reject(const std::string& key, const std::string& expected, const std::string& kept) {
        engine::Log::Warning(where + key + " must be " + expected + "; keeping " + kept);
    }

private:
    const Json& object;
    std::string where;
    std::set<std::string> known;
};

// The order of the calls here and in the functions below is the order in which bad fields appear
// in the log.
void ReadAds(SectionReader& reader, SdkSettings::Ads& ads) {
    reader.ReadAppKey("appKeyAndroid", ads.appKeyAndroid);
    reader.ReadAppKey("testAppKey", ads.testAppKey);
    reader.Read("enableTestMode", ads.enableTestMode);
    reader.ReadChoice("bannerPosition", ads.bannerPosition, &ParseBannerPosition,
                      "\"top\", \"bottom\"");
    reader.Read("platformName", ads.platformName);
    reader.Read("revenueSourceName", ads.revenueSourceName);
}

// Used for the settings file and for ApplyOfflineAds alike, so a field added here can also be
// switched while the game runs. It must not reset fields whose keys are absent.
void ReadOfflineAds(SectionReader& reader, OfflineAdsBehaviour& ads) {
    reader.Read("bannerFill", ads.bannerFill);
    reader.Read("interstitialFill", ads.interstitialFill);
    reader.Read("rewardedFill", ads.rewardedFill);
    reader.ReadSeconds("initDelay", ads.initDelay);
    reader.ReadSeconds("loadDelay", ads.loadDelay);
    reader.ReadSeconds("showDelay", ads.showDelay);
    reader.ReadSeconds("interstitialSeconds", ads.interstitialSeconds);
    reader.ReadSeconds("rewardedSeconds", ads.rewardedSeconds);
    reader.ReadSeconds("closeEarlyAfter", ads.closeEarlyAfter);
    reader.ReadChoice("viewer", ads.viewer, &ParseViewerBehaviour,
                      "\"watch\", \"close_early\", \"show_failure\", \"reward_after_close\", "
                      "\"manual\"");
    reader.ReadChoice("eventGroups", ads.eventGroups, &ParseEventGroups,
                      "\"both\", \"per_application\", \"per_format\"");
    reader.Read("bannerRevenue", ads.bannerRevenue);
    reader.Read("interstitialRevenue", ads.interstitialRevenue);
    reader.Read("rewardedRevenue", ads.rewardedRevenue);
    reader.Read("rewardName", ads.rewardName);
    reader.Read("rewardAmount", ads.rewardAmount);
}

void ReadAppOpen(SectionReader& reader, OfflineAppOpenBehaviour& appOpen) {
    reader.Read("fill", appOpen.fill);
    reader.ReadSeconds("loadDelay", appOpen.loadDelay);
    reader.ReadSeconds("seconds", appOpen.seconds);
    reader.ReadChoice("viewer", appOpen.viewer, &ParseViewerBehaviour,
                      "\"watch\", \"close_early\", \"show_failure\", \"manual\"");
}

void ReadSocial(SectionReader& reader, OfflineSocialBehaviour& social) {
    reader.Read("initSucceeds", social.initSucceeds);
    reader.ReadSeconds("initDelay", social.initDelay);
}

void ReadAnalytics(SectionReader& reader, std::vector<std::string>& missing) {
    reader.Read("missingDependencies", missing);
}

const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// An absent section reads as empty, so that its missing keys are still reported; one that is
// not an object is reported and keeps all its defaults.
template <class T>
void ReadSection(SectionReader& parent, const std::string& key, T& out,
                 void (*read)(SectionReader&, T&)) {
    // Looking the section up through the parent also marks its name as known there, so the
    // parent's WarnUnknown does not report it.
    const Json* value = parent.Find(key);
    if (value && !value->is_object()) {
        parent.Reject(key, "an object", "every default of that section");
        return;
    }
    // The prefix grows with each level: a parent prefix of "settings: " and the key "ads" give
    // "settings: ads.", and a bad field is then logged as "settings: ads.bannerPosition must be
    // ...".
    SectionReader section(value ? *value : EmptyObject(), parent.Where() + key + ".");
    read(section, out);
    section.WarnUnknown();
}

// Gives the parsed object, or nothing after logging one error that ends with consequence, the
// caller's words for what happens now.
std::optional<Json> ParseObject(std::string_view text, std::string_view source,
                                std::string_view consequence) {
    engine::JsonProblem problem;
    std::optional<Json> root = engine::JsonReader::Read(text, problem);
    if (root && !root->is_object()) {
        // Valid JSON of another kind, such as a list, gets its problem filled in here, so that
        // both failures share the log line below. The value is shown before reset destroys it.
        problem = {"", engine::JsonPath().Text(), "an object", engine::JsonReader::Shown(*root)};
        root.reset();
    }
    if (!root) {
        engine::Log::Error(std::string(source) + " is not a JSON object (" + problem.Describe() +
                           "); " + std::string(consequence));
    }
    return root;
}

// Spells out the member initialisers of SdkSettings::Ads in words; a change to those defaults has
// to be made here too.
constexpr std::string_view kSafeDefaults =
    "the SDKs start with safe defaults (no application key, so no ads; test mode off; banner "
    "at the bottom)";

}  // namespace

SdkSettings SdkSettings::LoadFromAssets() {
    const std::string source = (engine::Resources::AssetsRoot() / std::string(kAssetPath)).string();
    const std::optional<std::string> text = engine::Resources::LoadText(kAssetPath);
    if (!text) {
        // The error code keeps the query from throwing. The status is that of the link itself, so
        // a link whose target is gone counts as present and is logged as unreadable, not as
        // missing.
        std::error_code ec;
        const bool exists = std::filesystem::exists(std::filesystem::symlink_status(source, ec));
        // What stands there and cannot be read has been reported with its reason above.
        engine::Log::Error(source + (exists ? " cannot be read; " : " not found; ") +
                           std::string(kSafeDefaults));
        return {};
    }
    return Parse(*text, source);
}

SdkSettings SdkSettings::Parse(std::string_view text, std::string_view source) {
    SdkSettings settings;
    // The parsed root must stay alive until the last section is read, since every reader below
    // refers into it.
    const std::optional<Json> root = ParseObject(text, source, kSafeDefaults);
    if (!root) {
        return settings;
    }
    SectionReader reader(*root, std::string(source) + ": ");
    ReadSection(reader, "ads", settings.ads, &ReadAds);
    ReadSection(reader, "offlineAds", settings.offlineAds, &ReadOfflineAds);
    ReadSection(reader, "appOpenAd", settings.appOpenAd, &ReadAppOpen);
    ReadSection(reader, "social", settings.social, &ReadSocial);
    ReadSection(reader, "analytics", settings.missingAnalyticsDependencies, &ReadAnalytics);
    reader.WarnUnknown();
    return settings;
}

// Only fields named in the JSON change: {"initDelay": 2} sets that delay and keeps the rest. On
// false the behaviour has not been touched; true means the text was an object, even if some of its
// fields were rejected.
bool SdkSettings::ApplyOfflineAds(std::string_view json, OfflineAdsBehaviour& behaviour) {
    const std::optional<Json> root =
        ParseObject(json, "Offline ads behaviour", "the behaviour is unchanged");
    if (!root) {
        return false;
    }
    SectionReader reader(*root, "Offline ads behaviour: ");
    ReadOfflineAds(reader, behaviour);
    reader.WarnUnknown();
    return true;
}

}  // namespace sdk
