#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Player preferences: int and float values by key.
//
// A key holds one value of one type: SetFloat on an int key replaces the int, and reading
// a key with the other type's getter gives that getter's default.
//
// File-backed stores keep a JSON file:
//     {"version": 1, "ints": {"coins": 120}, "floats": {"volume": 0.5}}
// The two sections keep 1 and 1.0 apart across a save and load; a key appears in at most one.
// Saving writes a temp file beside the target and renames it over the target, after keeping
// the previous file as `<file>.bak`. A file that cannot be read or parsed is logged once,
// renamed to `<file>.damaged-<UTC time>` (never deleted), and the backup, then the defaults,
// are used instead. One value of the wrong kind or out of range costs that value only: it is
// reported and left out, and the rest of the file loads. A path that is not a regular file (a
// folder, a FIFO, a device) is never read, moved or written: the run keeps its values in memory.
class PreferenceStore {
public:
    using Value = std::variant<int, float>;
    using Values = std::map<std::string, Value, std::less<>>;

    // In memory only: nothing is read or written. For tests.
    PreferenceStore();
    // Loads `file` (or its backup) now; saves go back to it.
    explicit PreferenceStore(std::filesystem::path file);
    // Saves unsaved changes one last time.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // $XDG_DATA_HOME/chamber-run/prefs.json, or ~/.local/share/chamber-run/prefs.json; with
    // neither variable set, chamber-run/prefs.json in the working folder.
    static std::filesystem::path DefaultPath();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    // A NaN or infinity cannot be stored in JSON: it is refused with a warning.
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    // Every key with its value, in key order (traces and tools list them).
    const Values& Entries() const { return values; }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool IsDirty() const { return dirty; }
    // Called at the end of every frame: saves only when something changed, and costs nothing
    // otherwise. While the disk refuses writes it retries every kRetryFlushes calls.
    void Flush();
    // Saves now, changed or not. False when the write failed (logged; values are kept).
    bool Save();

    static constexpr int kRetryFlushes = 60;

private:
    void Load();
    bool TryLoad(const std::filesystem::path& file);
    void KeepBackup();
    void Assign(std::string_view key, Value value);
    template <class T>
    T Lookup(std::string_view key, T defaultValue) const;

    Values values;
    std::optional<std::filesystem::path> file;
    bool dirty = false;
    // Only a file we loaded cleanly or wrote ourselves may become the backup.
    bool fileIsGood = false;
    bool writeFailing = false;
    bool backupFailing = false;
    // The path names something that is not a save file.
    bool refused = false;
    int flushesUntilRetry = 0;
    // Keys read with the other type's getter, reported once each.
    mutable std::set<std::string, std::less<>> mismatchReported;
};

}  // namespace engine
