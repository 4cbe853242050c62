#include "engine/io/PreferenceStore.h"

#include "engine/compat/CharConv.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"

#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <span>
#include <system_error>
#include <tuple>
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

// Each returns what is wrong with the value, or nothing when it has been stored in `out`.
std::optional<std::string> ReadInt(const Json& value, PreferenceStore::Value& out) {
    constexpr auto min = std::numeric_limits<int>::min();
    constexpr auto max = std::numeric_limits<int>::max();
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                             : value.is_number_integer() && value.get<std::int64_t>() >= min &&
                                   value.get<std::int64_t>() <= max;
    if (!inRange) {
        return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    }
    out = static_cast<int>(value.get<std::int64_t>());
    return std::nullopt;
}

std::optional<std::string> ReadFloat(const Json& value, PreferenceStore::Value& out) {
    const double number = value.is_number() ? value.get<double>() : 0.0;
    if (!value.is_number() || !(std::abs(number) <= std::numeric_limits<float>::max())) {
        return std::string("a number within the range of a float");
    }
    out = static_cast<float>(number);
    return std::nullopt;
}

using ValueReader = std::optional<std::string> (*)(const Json&, PreferenceStore::Value&);

struct Loaded {
    PreferenceStore::Values values;
    // One problem per value that was left out; the rest of the file still counts.
    std::vector<JsonProblem> dropped;
};

// What stops a file from loading: `damaged` when it is a save of ours gone bad, which is set
// aside for the backup; otherwise it is not a save at all and is left where it is.
struct Unloadable {
    std::string problem;
    bool damaged = true;
};

bool ReadSection(const Json& document, const char* section, ValueReader read, Loaded& loaded,
                 Unloadable& failure) {
    const auto found = document.find(section);
    if (found == document.end()) {
        return true;
    }
    const JsonPath path = JsonPath().Key(section);
    if (!found->is_object()) {
        failure.problem =
            JsonProblem{"", path.Text(), "an object", JsonReader::Shown(*found)}.Describe();
        return false;
    }
    for (const auto& [key, json] : found->items()) {
        PreferenceStore::Value value;
        if (std::optional<std::string> wanted = read(json, value)) {
            loaded.dropped.push_back({"", path.Key(key).Text(), *wanted, JsonReader::Shown(json)});
        } else if (!loaded.values.emplace(key, value).second) {
            loaded.dropped.push_back(
                {"", path.Key(key).Text(), "a key not stored as an int already", "a float"});
        }
    }
    return true;
}

// The save's limits: its values sit in sorted maps, so the members of an object are not.
JsonReader::Limits SaveLimits() {
    JsonReader::Limits limits;
    limits.maxMembers = 0;
    return limits;
}

std::optional<Loaded> Parse(const std::string& text, Unloadable& failure) {
    JsonProblem problem;
    const std::optional<Json> document = JsonReader::Read(text, problem, SaveLimits());
    if (!document) {
        failure.problem = problem.Describe();
        return std::nullopt;
    }
    const auto version = document->is_object() ? document->find("version") : document->end();
    if (!document->is_object() || version == document->end() || *version != kFormatVersion) {
        // JSON of another shape, such as a level or a newer game's save, is not ours to move.
        failure = {"not a save of this game (expected an object with \"version\": 1)", false};
        return std::nullopt;
    }
    Loaded loaded;
    if (!ReadSection(*document, "ints", ReadInt, loaded, failure) ||
        !ReadSection(*document, "floats", ReadFloat, loaded, failure)) {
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

constexpr std::string_view kDamaged = ".damaged-";

// A name for a damaged copy that never overwrites an earlier one.
fs::path DamagedPath(const fs::path& file) {
    const fs::path base = WithSuffix(file, std::string(kDamaged) + UtcStamp());
    fs::path aside = base;
    for (int n = 2; Exists(aside); ++n) {
        aside = WithSuffix(base, "-" + std::to_string(n));
    }
    return aside;
}

// Each entry in the folder of `file` whose name starts with one of `prefixes`, with the rest of
// its name.
template <class Visit>
void ForEachBeside(const fs::path& file, std::span<const std::string> prefixes, Visit&& visit) {
    std::error_code ec;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator item(folder, ec), end; !ec && item != end; item.increment(ec)) {
        const std::string name = item->path().filename().string();
        for (const std::string& prefix : prefixes) {
            if (name.starts_with(prefix)) {
                visit(item->path(), name.substr(prefix.size()));
            }
        }
    }
}

// The damaged copies of a save and of its backup, oldest first: by their stamp, then by the
// number that tells apart copies of one second.
std::vector<fs::path> DamagedCopies(const fs::path& file) {
    struct Copy {
        std::string stamp;
        long number;
        fs::path path;
    };
    std::vector<Copy> copies;
    const std::string names[] = {file.filename().string() + std::string(kDamaged),
                                 BackupPath(file).filename().string() + std::string(kDamaged)};
    ForEachBeside(file, names, [&](const fs::path& path, const std::string& rest) {
        const std::string::size_type dash = rest.find('-');
        const long number = dash == std::string::npos ? 1 : std::atol(&rest[dash + 1]);
        copies.push_back({rest.substr(0, dash), number, path});
    });
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return std::tie(a.stamp, a.number, a.path) < std::tie(b.stamp, b.number, b.path);
    });
    std::vector<fs::path> paths;
    for (Copy& copy : copies) {
        paths.push_back(std::move(copy.path));
    }
    return paths;
}

// A file that keeps being damaged (a failing card, a tool that keeps writing it) must not fill
// the disk or the browser's storage with copies: the newest few tell what happened.
void PruneDamagedCopies(const fs::path& file) {
    std::vector<fs::path> copies = DamagedCopies(file);
    const auto keep = static_cast<std::size_t>(PreferenceStore::kKeptDamagedCopies);
    for (std::size_t i = 0; i + keep < copies.size(); ++i) {
        std::error_code ec;
        fs::remove(copies[i], ec);
    }
}

// Moves a damaged file out of the way without ever overwriting an earlier one.
std::string KeepAside(const fs::path& file) {
    const fs::path aside = DamagedPath(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        return "could not move it aside (" + ec.message() + "), left in place";
    }
    PruneDamagedCopies(file);
    return "kept as " + Quoted(aside);
}

// Copies a file that loaded with values left out, as it was, before a save rewrites it.
std::string CopyAside(const fs::path& file) {
    const fs::path aside = DamagedPath(file);
    std::error_code ec;
    fs::copy_file(file, aside, ec);
    if (ec) {
        return "it could not be copied aside (" + ec.message() + ")";
    }
    PruneDamagedCopies(file);
    return "the file as read is kept as " + Quoted(aside);
}

// Where a save that names a link really is: links are followed one by one (a relative one from
// its own folder), so a save is written beside its target and the link stays a link.
std::optional<fs::path> FollowLinks(fs::path path, std::string& problem) {
    // As many as the system itself follows before it calls it a loop.
    constexpr int kMaxLinks = 40;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return path;
        }
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            problem = "a link that cannot be read (" + ec.message() + ")";
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    problem = "a loop of symbolic links";
    return std::nullopt;
}

bool IsRunning(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

// `<file>.tmp-<pid>` and `<file>.bak.tmp-<pid>` of a run that ended before it could rename
// them. A temporary of a game still running on this save is its own and stays; this process
// has written none yet.
void RemoveLeftovers(const fs::path& file) {
    std::vector<std::string> prefixes;
    for (const fs::path& own :
         {TextFile::TempPathFor(file), TextFile::TempPathFor(BackupPath(file))}) {
        const std::string name = own.filename().string();
        prefixes.push_back(name.substr(0, name.rfind('-') + 1));
    }
    std::vector<fs::path> leftovers;
    ForEachBeside(file, prefixes, [&](const fs::path& path, const std::string& pid) {
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) {
            return;
        }
        const long running = std::atol(pid.c_str());
        if (running == static_cast<long>(::getpid()) || !IsRunning(running)) {
            leftovers.push_back(path);
        }
    });
    for (const fs::path& leftover : leftovers) {
        std::error_code removed;
        if (fs::remove(leftover, removed)) {
            Log::Info("Preferences: removed " + Quoted(leftover) +
                      ", left by a run that ended while saving");
        }
    }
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

// Line breaks and indents: two spaces a level, or none at all for a save too large with them.
struct Layout {
    const char* member;
    const char* value;
    const char* close;
};
constexpr Layout kIndented{"\n  ", "\n    ", "\n  }"};
constexpr Layout kCompact{"", "", "}"};

// Written by hand rather than through an ordered JSON object, whose member lookup is linear
// and made a save of many keys quadratic; the keys come sorted from the map.
void AppendSection(std::string& text, const char* name, const PreferenceStore::Values& values,
                   bool wantInts, const Layout& layout) {
    text += std::string(layout.member) + "\"" + name + "\": {";
    bool first = true;
    for (const auto& [key, value] : values) {
        const int* number = std::get_if<int>(&value);
        if ((number != nullptr) != wantInts) {
            continue;
        }
        text += first ? layout.value : std::string(",") + layout.value;
        first = false;
        text += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + ": ";
        text +=
            number ? std::to_string(*number) : Json(ShortestDecimal(std::get<float>(value))).dump();
    }
    text += first ? "}" : layout.close;
}

// {"version": 1, "ints": {...}, "floats": {...}}, the version first.
std::string Serialize(const PreferenceStore::Values& values, const Layout& layout) {
    std::string text =
        "{" + std::string(layout.member) + "\"version\": " + std::to_string(kFormatVersion) + ",";
    AppendSection(text, "ints", values, true, layout);
    text += ",";
    AppendSection(text, "floats", values, false, layout);
    return text + (layout.member[0] ? "\n" : "") + "}\n";
}

// What is written is what the next start reads: a save the reader would refuse for its size
// is written without its layout, and one too large even so is not written at all.
std::optional<std::string> WithinLimits(const PreferenceStore::Values& values, std::string& error) {
    for (const Layout* layout : {&kIndented, &kCompact}) {
        std::string text = Serialize(values, *layout);
        if (text.size() <= SaveLimits().maxBytes) {
            return text;
        }
    }
    error = "the save would be larger than " + std::to_string(SaveLimits().maxBytes) +
            " bytes, which no start could read back";
    return std::nullopt;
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
    std::string error;
    const std::optional<std::string> text = WithinLimits(values, error);
    if (text) {
        KeepBackup();
    }
    if (!text || !TextFile::ReplaceAtomically(*file, *text, error)) {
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
    asRead.reset();
    return true;
}

bool PreferenceStore::SaveUnsaved() {
    return !dirty || Save();
}

std::string PreferenceStore::KeepAsRead() {
    if (!asRead) {
        return {};
    }
    std::string kept = CopyAside(*asRead);
    asRead.reset();
    return kept;
}

void PreferenceStore::Refuse(const std::string& why) {
    Log::Error("Preferences: " + Quoted(*file) + " " + why +
               "; it is left alone and progress is kept in memory only");
    refused = true;
}

void PreferenceStore::Load() {
    std::string problem;
    const std::optional<fs::path> target = FollowLinks(*file, problem);
    if (!target) {
        Refuse("is " + problem + ", not a save file");
        return;
    }
    if (*target != *file) {
        Log::Info("Preferences: " + Quoted(*file) + " links to " + Quoted(*target) +
                  "; the save is read and written there");
        file = *target;
    }
    // Whatever stands there is not a save of ours, so it is neither read, moved nor replaced.
    if (const std::optional<std::string> kind = TextFile::NotRegular(*file)) {
        Refuse("is " + *kind + ", not a save file");
        return;
    }
    RemoveLeftovers(*file);
    const fs::path backup = BackupPath(*file);
    const bool mainExists = Exists(*file);
    const Outcome main = mainExists ? TryLoad(*file) : Outcome::Damaged;
    if (main == Outcome::Loaded) {
        fileIsGood = true;
        return;
    }
    if (main == Outcome::Refused) {
        refused = true;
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
    const Outcome restored = TryLoad(backup);
    if (restored == Outcome::Loaded) {
        Log::Info("Preferences: restored from " + Quoted(backup));
        // Recreates the main file at the next flush.
        dirty = true;
    } else {
        Log::Warning("Preferences: backup unusable too; starting from default values");
    }
}

PreferenceStore::Outcome PreferenceStore::TryLoad(const std::filesystem::path& from) {
    if (const std::optional<std::string> kind = TextFile::NotRegular(from)) {
        Log::Error("Preferences: " + Quoted(from) + " is " + *kind +
                   ", not a save file; left alone");
        return Outcome::Refused;
    }
    Unloadable failure;
    const std::optional<std::string> text = TextFile::Read(from, failure.problem);
    // Only size makes a file unreadable that is ours: a permission or a device error says
    // nothing about what the file holds, so it is left for the player to mend.
    if (!text && !failure.problem.starts_with("larger than")) {
        Log::Error("Preferences: " + Quoted(from) + " cannot be read (" + failure.problem +
                   "); it is left alone and progress is kept in memory only");
        return Outcome::Refused;
    }
    std::optional<Loaded> loaded = text ? Parse(*text, failure) : std::nullopt;
    if (!loaded && !failure.damaged) {
        Log::Error("Preferences: " + Quoted(from) + " is " + failure.problem +
                   "; it is left alone and progress is kept in memory only");
        return Outcome::Refused;
    }
    if (!loaded) {
        Log::Error("Preferences: " + Quoted(from) + " could not be loaded (" + failure.problem +
                   "); " + KeepAside(from));
        return Outcome::Damaged;
    }
    values = std::move(loaded->values);
    asRead = from;
    const int dropped = static_cast<int>(loaded->dropped.size());
    if (dropped == 0) {
        return Outcome::Loaded;
    }
    const std::string kept = KeepAsRead();
    for (int i = 0; i < std::min(dropped, kReportedDrops); ++i) {
        JsonProblem& problem = loaded->dropped[static_cast<std::size_t>(i)];
        problem.file = from.string();
        Log::Warning("Preferences: " + problem.Describe() + "; it takes its default, and " + kept);
    }
    if (dropped > kReportedDrops) {
        Log::Warning("Preferences: " + Quoted(from) + ": " +
                     std::to_string(dropped - kReportedDrops) +
                     " more values left out the same way");
    }
    // The file is rewritten without them; the copy aside keeps them as they were.
    dirty = true;
    return Outcome::Loaded;
}

// A hard link keeps the previous file at no cost; a copy serves file systems without links.
// Either is made under a temporary name and renamed over the old backup, so a backup is there
// at every moment, even when the run is killed in between.
void PreferenceStore::KeepBackup() {
    if (!fileIsGood || !Exists(*file)) {
        return;
    }
    const fs::path backup = BackupPath(*file);
    const fs::path temp = TextFile::TempPathFor(backup);
    std::error_code ec;
    fs::remove(temp, ec);
    fs::create_hard_link(*file, temp, ec);
    if (ec) {
        fs::copy_file(*file, temp, fs::copy_options::overwrite_existing, ec);
    }
    if (!ec) {
        fs::rename(temp, backup, ec);
    }
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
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
