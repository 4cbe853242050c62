#include "engine/io/PreferenceStore.h"

#include "engine/compat/CharConv.h"
#include "engine/io/JsonLimits.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kFormatVersion = 1;

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

fs::path BackupPath(const fs::path& file) {
    return WithSuffix(file, ".bak");
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// -- reading ---------------------------------------------------------------------------------

// A damaged save can hold any number of bad values; past this many their lines are summed up.
constexpr int kReportedDrops = 10;
constexpr std::size_t kShownChars = 40;

// JSON text of a key or value for a message: escaped, bytes that are not UTF-8 replaced, cut
// short so one line stays one line.
std::string Shown(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kShownChars) {
        text = text.substr(0, kShownChars) + "...";
    }
    return text;
}

// Each returns what is wrong with the value, or nothing when it has been stored in `out`.
std::optional<std::string> ReadInt(const Json& value, PreferenceStore::Value& out) {
    constexpr auto min = std::numeric_limits<int>::min();
    constexpr auto max = std::numeric_limits<int>::max();
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                             : value.is_number_integer() && value.get<std::int64_t>() >= min &&
                                   value.get<std::int64_t>() <= max;
    if (!inRange) {
        return "expected a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", found " + Shown(value);
    }
    out = static_cast<int>(value.get<std::int64_t>());
    return std::nullopt;
}

std::optional<std::string> ReadFloat(const Json& value, PreferenceStore::Value& out) {
    const double number = value.is_number() ? value.get<double>() : 0.0;
    if (!value.is_number() || !(std::abs(number) <= std::numeric_limits<float>::max())) {
        return "expected a number within the range of a float, found " + Shown(value);
    }
    out = static_cast<float>(number);
    return std::nullopt;
}

using ValueReader = std::optional<std::string> (*)(const Json&, PreferenceStore::Value&);

struct Loaded {
    PreferenceStore::Values values;
    // One text per value that was left out; the rest of the file still counts.
    std::vector<std::string> dropped;
};

bool ReadSection(const Json& document, const char* section, ValueReader read, Loaded& loaded,
                 std::string& problem) {
    const auto found = document.find(section);
    if (found == document.end()) {
        return true;
    }
    if (!found->is_object()) {
        problem = std::string("\"") + section + "\" is not an object";
        return false;
    }
    for (const auto& [key, json] : found->items()) {
        const std::string where = Shown(Json(key)) + " in \"" + section + "\"";
        PreferenceStore::Value value;
        if (std::optional<std::string> wrong = read(json, value)) {
            loaded.dropped.push_back(where + ": " + *wrong);
        } else if (!loaded.values.emplace(key, value).second) {
            loaded.dropped.push_back(where + ": already stored as an int");
        }
    }
    return true;
}

std::optional<Loaded> Parse(const std::string& text, std::string& problem) {
    // The values sit in sorted maps, so only the depth is limited: a save holds many keys.
    if (std::optional<std::string> limit = JsonLimits::Problem(text, 0)) {
        problem = std::move(*limit);
        return std::nullopt;
    }
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {
        // Not only syntax: a number beyond a double's range is refused the same way.
        problem = error.what();
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    const auto version = document.find("version");
    if (version == document.end() || *version != kFormatVersion) {
        problem = "missing or unsupported \"version\" (expected 1)";
        return std::nullopt;
    }
    Loaded loaded;
    if (!ReadSection(document, "ints", ReadInt, loaded, problem) ||
        !ReadSection(document, "floats", ReadFloat, loaded, problem)) {
        return std::nullopt;
    }
    return loaded;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

// Moves a damaged file out of the way without ever overwriting an earlier one.
std::string KeepAside(const fs::path& file) {
    const fs::path base = WithSuffix(file, ".damaged-" + UtcStamp());
    fs::path aside = base;
    for (int n = 2; Exists(aside); ++n) {
        aside = WithSuffix(base, "-" + std::to_string(n));
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        return "could not move it aside (" + ec.message() + "), left in place";
    }
    return "kept as " + Quoted(aside);
}

// -- writing ---------------------------------------------------------------------------------

// Writes 0.1f as 0.1 rather than as the double 0.10000000149011612; reads back identical.
double ShortestDecimal(float value) {
    char text[32];
    const auto written = ToChars(text, text + sizeof text, value);
    double result = value;
    FromChars(text, written.ptr, result);
    return result;
}

// Written by hand rather than through an ordered JSON object, whose member lookup is linear
// and made a save of many keys quadratic; the keys come sorted from the map.
void AppendSection(std::string& text, const char* name, const PreferenceStore::Values& values,
                   bool wantInts) {
    text += "  \"" + std::string(name) + "\": {";
    bool first = true;
    for (const auto& [key, value] : values) {
        const int* number = std::get_if<int>(&value);
        if ((number != nullptr) != wantInts) {
            continue;
        }
        text += first ? "\n    " : ",\n    ";
        first = false;
        text += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + ": ";
        text +=
            number ? std::to_string(*number) : Json(ShortestDecimal(std::get<float>(value))).dump();
    }
    text += first ? "}" : "\n  }";
}

// {"version": 1, "ints": {...}, "floats": {...}}, the version first, two spaces a level.
std::string Serialize(const PreferenceStore::Values& values) {
    std::string text = "{\n  \"version\": " + std::to_string(kFormatVersion) + ",\n";
    AppendSection(text, "ints", values, true);
    text += ",\n";
    AppendSection(text, "floats", values, false);
    return text + "\n}\n";
}

const char* TypeName(const PreferenceStore::Value& value) {
    return std::holds_alternative<int>(value) ? "an int" : "a float";
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file) : file(std::move(file)) {
    Load();
}

PreferenceStore::~PreferenceStore() {
    if (dirty) {
        Save();
    }
}

std::filesystem::path PreferenceStore::DefaultPath() {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else if (home != nullptr && home[0] != '\0') {
        base = fs::path(home) / ".local" / "share";
    }
    return base / "chamber-run" / "prefs.json";
}

template <class T>
T PreferenceStore::Lookup(std::string_view key, T defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    // A save edited by hand can hold 7.0 where 7 belongs; say so once instead of silently
    // reading the default every time.
    if (mismatchReported.emplace(key).second) {
        const PreferenceStore::Value wanted = T{};
        Log::Warning("Preferences: \"" + std::string(key) + "\" holds " + TypeName(found->second) +
                     " but is read as " + TypeName(wanted) + "; its default is used");
    }
    return defaultValue;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Lookup(key, defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Assign(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Lookup(key, defaultValue);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refused to store a non-finite float under \"" +
                     std::string(key) + "\"; kept its previous value");
        return;
    }
    Assign(key, value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found != values.end()) {
        values.erase(found);
        dirty = true;
    }
}

void PreferenceStore::DeleteAll() {
    if (!values.empty()) {
        values.clear();
        dirty = true;
    }
}

void PreferenceStore::Flush() {
    if (!dirty) {
        return;
    }
    if (flushesUntilRetry > 0) {
        --flushesUntilRetry;
        return;
    }
    Save();
}

bool PreferenceStore::Save() {
    if (!file) {
        dirty = false;
        return true;
    }
    if (refused) {
        return false;
    }
    KeepBackup();
    std::string error;
    if (!TextFile::ReplaceAtomically(*file, Serialize(values), error)) {
        // One line per run of failures, not one per frame.
        if (!writeFailing) {
            Log::Error("Preferences: could not save " + Quoted(*file) + ": " + error +
                       "; values are kept in memory and the save will be retried");
        }
        writeFailing = true;
        flushesUntilRetry = kRetryFlushes;
        return false;
    }
    if (writeFailing) {
        Log::Info("Preferences: saved " + Quoted(*file) + " again");
    }
    writeFailing = false;
    flushesUntilRetry = 0;
    dirty = false;
    fileIsGood = true;
    return true;
}

void PreferenceStore::Load() {
    // Whatever stands there is not a save of ours, so it is neither read, moved nor replaced.
    if (const std::optional<std::string> kind = TextFile::NotRegular(*file)) {
        Log::Error("Preferences: " + Quoted(*file) + " is " + *kind +
                   ", not a save file; it is left alone and progress is kept in memory only");
        refused = true;
        return;
    }
    const fs::path backup = BackupPath(*file);
    const bool mainExists = Exists(*file);
    if (mainExists && TryLoad(*file)) {
        fileIsGood = true;
        return;
    }
    if (!Exists(backup)) {
        if (mainExists) {
            Log::Warning("Preferences: no backup to restore; starting from default values");
        }
        return;
    }
    if (!mainExists) {
        Log::Warning("Preferences: " + Quoted(*file) + " is missing; trying its backup");
    }
    if (TryLoad(backup)) {
        Log::Info("Preferences: restored from " + Quoted(backup));
        // Recreates the main file at the next flush.
        dirty = true;
    } else {
        Log::Warning("Preferences: backup unusable too; starting from default values");
    }
}

bool PreferenceStore::TryLoad(const std::filesystem::path& from) {
    if (const std::optional<std::string> kind = TextFile::NotRegular(from)) {
        Log::Error("Preferences: " + Quoted(from) + " is " + *kind +
                   ", not a save file; left alone");
        return false;
    }
    std::string problem;
    const std::optional<std::string> text = TextFile::Read(from, problem);
    std::optional<Loaded> loaded = text ? Parse(*text, problem) : std::nullopt;
    if (!loaded) {
        Log::Error("Preferences: " + Quoted(from) + " could not be loaded (" + problem + "); " +
                   KeepAside(from));
        return false;
    }
    values = std::move(loaded->values);
    const int dropped = static_cast<int>(loaded->dropped.size());
    for (int i = 0; i < std::min(dropped, kReportedDrops); ++i) {
        Log::Warning("Preferences: " + Quoted(from) + ": " +
                     loaded->dropped[static_cast<std::size_t>(i)] + "; it takes its default");
    }
    if (dropped > kReportedDrops) {
        Log::Warning("Preferences: " + Quoted(from) + ": " +
                     std::to_string(dropped - kReportedDrops) +
                     " more values left out the same way");
    }
    // The file is rewritten without them; the backup still holds them as they were.
    dirty = dirty || dropped > 0;
    return true;
}

// A hard link keeps the previous file at no cost; a copy serves file systems without links.
void PreferenceStore::KeepBackup() {
    if (!fileIsGood || !Exists(*file)) {
        return;
    }
    const fs::path backup = BackupPath(*file);
    std::error_code ec;
    fs::remove(backup, ec);
    fs::create_hard_link(*file, backup, ec);
    if (ec) {
        fs::copy_file(*file, backup, fs::copy_options::overwrite_existing, ec);
    }
    // One line per run of failures: a read-only folder refuses every save the same way.
    if (ec && !backupFailing) {
        Log::Warning("Preferences: could not keep a backup of " + Quoted(*file) + ": " +
                     ec.message());
    }
    backupFailing = static_cast<bool>(ec);
}

void PreferenceStore::Assign(std::string_view key, Value value) {
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), value);
        dirty = true;
    } else if (found->second != value) {
        found->second = value;
        dirty = true;
    }
}

}  // namespace engine
