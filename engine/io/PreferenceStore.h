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
// the previous file as `<file>.bak` (itself replaced by a rename, so a backup is there at every
// moment). A save that names a symbolic link is written through it, beside the file it points
// to. The writer holds itself to the reader's limits: it never writes what the next start
// would refuse. Temporary files left by an ended run are removed at the next start.
//
// Nothing the player owns is moved or replaced on a guess:
// - a file that is damaged (not JSON, too large, a section that is not an object) is logged
//   once, renamed to `<file>.damaged-<UTC time>` (never deleted; the three newest such copies
//   are kept), and the backup, then the defaults, are used instead;
// - one value of the wrong kind or out of range costs that value only: it is reported with
//   its place in the file and left out, the rest loads, and the file as it was read is copied
//   aside the same way before anything rewrites it;
// - a file that is not a save (JSON of another shape, such as a level), that cannot be read
//   (no permission), or a path that is not a regular file (a folder, a FIFO, a device, a loop
//   of links) is never moved or written: one line names it and why, and the run keeps its
//   values in memory.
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
    // Saves what is unsaved, as at the end of a run. False when the run's values could not be
    // put on disk (a failed write, or a refused file while values changed): progress is lost.
    bool SaveUnsaved();

    // Copies the file as it was read aside, as a damaged file is kept, because a reader above
    // the store dropped or changed one of its values. Once per load, and only while nothing has
    // rewritten the file; gives the words for the reader's warning ("kept as '...'"), or an
    // empty text when there is nothing to keep.
    std::string KeepAsRead();

    static constexpr int kRetryFlushes = 60;
    // Damaged copies beyond this many are removed, the oldest first.
    static constexpr int kKeptDamagedCopies = 3;

private:
    enum class Outcome { Loaded, Damaged, Refused };

    void Load();
    Outcome TryLoad(const std::filesystem::path& file);
    void KeepBackup();
    void Refuse(const std::string& why);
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
    // The file the values were read from while it still holds what was read, for KeepAsRead.
    std::optional<std::filesystem::path> asRead;
    int flushesUntilRetry = 0;
    // Keys read with the other type's getter, reported once each.
    mutable std::set<std::string, std::less<>> mismatchReported;
};

}  // namespace engine
