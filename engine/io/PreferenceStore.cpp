#include "engine/io/PreferenceStore.h"

#include "engine/compat/CharConv.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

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

bool ReadInt(const Json& value, PreferenceStore::Value& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        out = static_cast<int>(number);
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    const auto number = value.get<std::int64_t>();
    out = static_cast<int>(number);
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

bool ReadFloat(const Json& value, PreferenceStore::Value& out) {
    if (!value.is_number()) {
        return false;
    }
    const auto number = static_cast<float>(value.get<double>());
    out = number;
    return std::isfinite(number);
}

using ValueReader = bool (*)(const Json&, PreferenceStore::Value&);

bool ReadSection(const Json& document, const char* section, ValueReader read,
                 PreferenceStore::Values& values, std::string& problem) {
    const auto found = document.find(section);
    if (found == document.end()) {
        return true;
    }
    if (!found->is_object()) {
        problem = std::string("\"") + section + "\" is not an object";
        return false;
    }
    for (const auto& [key, json] : found->items()) {
        PreferenceStore::Value value;
        if (!read(json, value)) {
            problem =
                "the value of \"" + key + "\" in \"" + section + "\" is not valid: " + json.dump();
            return false;
        }
        if (!values.emplace(key, value).second) {
            problem = "\"" + key + "\" is stored both as an int and as a float";
            return false;
        }
    }
    return true;
}

std::optional<PreferenceStore::Values> Parse(const std::string& text, std::string& problem) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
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
    PreferenceStore::Values values;
    if (!ReadSection(document, "ints", ReadInt, values, problem) ||
        !ReadSection(document, "floats", ReadFloat, values, problem)) {
        return std::nullopt;
    }
    return values;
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

// Ordered so the version leads the file; keys come sorted from the map.
std::string Serialize(const PreferenceStore::Values& values) {
    nlohmann::ordered_json ints = nlohmann::ordered_json::object();
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            ints[key] = *number;
        } else {
            floats[key] = ShortestDecimal(std::get<float>(value));
        }
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["version"] = kFormatVersion;
    document["ints"] = std::move(ints);
    document["floats"] = std::move(floats);
    return document.dump(2) + "\n";
}

template <class T>
T Lookup(const PreferenceStore::Values& values, std::string_view key, T defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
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

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Lookup(values, key, defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Assign(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Lookup(values, key, defaultValue);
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
    std::string problem;
    const std::optional<std::string> text = TextFile::Read(from, problem);
    std::optional<Values> loaded = text ? Parse(*text, problem) : std::nullopt;
    if (!loaded) {
        Log::Error("Preferences: " + Quoted(from) + " could not be loaded (" + problem + "); " +
                   KeepAside(from));
        return false;
    }
    values = std::move(*loaded);
    return true;
}

// A hard link keeps the previous file at no cost; a copy serves file systems without links.
void PreferenceStore::KeepBackup() const {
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
    if (ec) {
        Log::Warning("Preferences: could not keep a backup of " + Quoted(*file) + ": " +
                     ec.message());
    }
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
