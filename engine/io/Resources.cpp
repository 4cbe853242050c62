/*
 * Keeps assets in two independent ways: a process-wide map of already built objects, looked up by
 * path and type, and text files read from the assets folder on disk. The object calls touch only
 * the map, while the text calls resolve a path under the assets root, find the file and read it
 * anew each time, caching nothing. One mutex guards both the map and the root, which is searched
 * for on first use and then kept until it is set again.
 */
#include "engine/io/Resources.h"

#include "engine/io/Log.h"
#include "engine/io/TextFile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::type_index type;
    // The shared pointer remembers how to destroy the original object, so erasing its type here is
    // harmless; casting back is valid only to the type recorded beside it.
    std::shared_ptr<void> asset;
};

struct Registry {
    // Not recursive: code that holds it must not call another method that locks it.
    std::mutex mutex;
    // A path has at most one entry per type and is removed with its last entry. The transparent
    // comparator lets a string_view be looked up without building a string.
    std::map<std::string, std::vector<Entry>, std::less<>> entries;
    std::optional<fs::path> assetsRoot;
};

// Built on first call, so registration works even during static initialization of other files.
Registry& State() {
    static Registry registry;
    return registry;
}

constexpr std::array<std::string_view, 2> kTextExtensions = {".json", ".txt"};

bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsTextAsset(const fs::path& file) {
    return std::find(kTextExtensions.begin(), kTextExtensions.end(), file.extension().string()) !=
           kTextExtensions.end();
}

// The first match wins: environment variable, folders near the executable, the compiled-in folder,
// then a path relative to the working folder.
fs::path DefaultAssetsRoot() {
    if (const char* fromEnvironment = std::getenv("CHAMBER_ASSETS");
        fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        return fromEnvironment;
    }
    // From build/app/chamber-run this also finds the source tree's assets/ for in-tree builds.
    std::error_code ec;
    fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    // For /src/build/app/chamber-run this tries /src/build/app/assets, /src/build/assets and
    // /src/assets, then gives up.
    for (int up = 0; !ec && up < 3 && !folder.empty(); ++up, folder = folder.parent_path()) {
        if (IsDirectory(folder / "assets")) {
            return folder / "assets";
        }
    }
#ifdef CHAMBER_SOURCE_ASSETS
    if (IsDirectory(CHAMBER_SOURCE_ASSETS)) {
        return CHAMBER_SOURCE_ASSETS;
    }
#endif
    return "assets";
}

// Asset paths come from data files, so they must stay inside the root.
std::optional<fs::path> ResolveInsideRoot(std::string_view path) {
    const fs::path relative(path);
    // An absolute right-hand side would replace the root when joined below. The check goes by
    // whole components, so "a..b" passes, while "levels/../x" is refused even though it would end
    // up inside.
    const bool escapes = relative.is_absolute() || relative.has_root_name() ||
                         std::any_of(relative.begin(), relative.end(),
                                     [](const fs::path& part) { return part == ".."; });
    if (escapes) {
        Log::Error("Resources: refused asset path '" + std::string(path) +
                   "': it leaves the assets folder");
        return std::nullopt;
    }
    return Resources::AssetsRoot() / relative;
}

std::optional<std::string> ReadAsset(const fs::path& file) {
    std::string error;
    std::optional<std::string> text = TextFile::Read(file, error);
    if (!text) {
        Log::Error("Resources: could not read '" + file.string() + "': " + error);
    }
    return text;
}

// Looks at the link itself, not its target, so a dangling link counts as present and its read
// failure gets logged.
bool AnythingAt(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Whatever stands at the asset's name is what is read, so that a FIFO, a folder or a loop of
// links is reported for what it is instead of passing for a missing file. A folder by the
// name without extension is a folder of assets, and the name with one is looked for.
std::optional<fs::path> FindTextFile(const fs::path& base) {
    if (AnythingAt(base) && !IsDirectory(base)) {
        return base;
    }
    for (std::string_view extension : kTextExtensions) {
        fs::path candidate = base;
        // Appends to the name instead of replacing an extension: "v1.2" becomes "v1.2.json". When
        // both files exist, .json wins over .txt.
        candidate += std::string(extension);
        if (AnythingAt(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Matches at any depth, but only on a whole folder name: "levels" holds "levels/a/b", not
// "levels2/a" or "levels" itself. An empty folder matches every path.
bool IsInFolder(std::string_view path, std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    return folder.empty() ||
           (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

}  // namespace

void Resources::RegisterErased(std::string_view path, std::type_index type,
                               std::shared_ptr<void> asset) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    auto found = registry.entries.find(path);
    if (found == registry.entries.end()) {
        found = registry.entries.emplace(std::string(path), std::vector<Entry>{}).first;
    }
    std::vector<Entry>& entries = found->second;
    // Dropping the old entry first makes a repeated registration a replacement, and makes a null
    // asset an unregistration.
    std::erase_if(entries, [type](const Entry& entry) { return entry.type == type; });
    if (asset) {
        entries.push_back({type, std::move(asset)});
    }
    if (entries.empty()) {
        registry.entries.erase(found);
    }
}

std::shared_ptr<void> Resources::LoadErased(std::string_view path, std::type_index type) {
    bool registeredAsOtherType = false;
    {
        Registry& registry = State();
        std::lock_guard lock(registry.mutex);
        const auto found = registry.entries.find(path);
        if (found == registry.entries.end()) {
            // An unknown path is silent; only a type mismatch is warned about.
            return nullptr;
        }
        for (const Entry& entry : found->second) {
            if (entry.type == type) {
                return entry.asset;
            }
        }
        registeredAsOtherType = !found->second.empty();
    }
    // Logged outside the lock: a log listener may itself look assets up.
    if (registeredAsOtherType) {
        Log::Warning("Resources: '" + std::string(path) +
                     "' is registered, but not with the requested type");
    }
    return nullptr;
}

// Results follow the map's path order, and the returned pointers keep their assets alive after
// Clear.
std::vector<std::shared_ptr<void>> Resources::LoadAllErased(std::string_view folder,
                                                            std::type_index type) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    std::vector<std::shared_ptr<void>> assets;
    for (const auto& [path, entries] : registry.entries) {
        if (!IsInFolder(path, folder)) {
            continue;
        }
        for (const Entry& entry : entries) {
            if (entry.type == type) {
                assets.push_back(entry.asset);
            }
        }
    }
    return assets;
}

// Leaves the assets root as it is. Assets whose last reference is here are destroyed under the
// lock, so their destructors must not call back into this class.
void Resources::Clear() {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    registry.entries.clear();
}

void Resources::SetAssetsRoot(std::filesystem::path root) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    if (root.empty()) {
        // Forgetting the root makes the next AssetsRoot call search again.
        registry.assetsRoot.reset();
    } else {
        registry.assetsRoot = std::move(root);
    }
}

// Returns a copy, so the caller needs no lock while using it.
std::filesystem::path Resources::AssetsRoot() {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    if (!registry.assetsRoot) {
        registry.assetsRoot = DefaultAssetsRoot();
    }
    return *registry.assetsRoot;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::optional<fs::path> base = ResolveInsideRoot(path);
    const std::optional<fs::path> file = base ? FindTextFile(*base) : std::nullopt;
    return file ? ReadAsset(*file) : std::nullopt;
}

std::vector<std::pair<std::string, std::string>> Resources::LoadAllText(std::string_view folder) {
    std::vector<std::pair<std::string, std::string>> texts;
    const std::optional<fs::path> directory = ResolveInsideRoot(folder);
    if (!directory || !IsDirectory(*directory)) {
        return texts;
    }
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no entries. Subfolders are not
    // descended into.
    for (const fs::directory_entry& entry : fs::directory_iterator(*directory, ec)) {
        // Anything by a text asset's name is read, so what is not a readable file is reported.
        if (!IsTextAsset(entry.path())) {
            continue;
        }
        if (std::optional<std::string> text = ReadAsset(entry.path())) {
            texts.emplace_back(entry.path().stem().string(), std::move(*text));
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable. Names lack their
    // extension, so a.json and a.txt both appear as "a", ordered by their text.
    std::sort(texts.begin(), texts.end());
    return texts;
}

}  // namespace engine
