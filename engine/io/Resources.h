#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// Assets by path ("Prefabs/Gun", "Textures/Coin", "Data/Upgrades").
//
// Objects built in code (templates, sprites, clips) are registered under a path and looked up
// by path and exact type; one path may hold one object of each type. Text assets are read
// from the assets folder on demand. Thread-safe.
class Resources {
public:
    // Replaces what `path` held for T; a null asset removes it.
    template <class T>
    static void Register(std::string_view path, std::shared_ptr<T> asset) {
        RegisterErased(path, typeid(T), std::move(asset));
    }

    // Null when nothing of type T is registered at `path`.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(path, typeid(T)));
    }

    // Everything of type T under `folder` and its sub-folders, ordered by path.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> assets;
        for (std::shared_ptr<void>& asset : LoadAllErased(folder, typeid(T))) {
            assets.push_back(std::static_pointer_cast<T>(std::move(asset)));
        }
        return assets;
    }

    // Forgets every registered object (text assets are read from disk, never cached).
    static void Clear();

    // An empty root goes back to the default: $CHAMBER_ASSETS when set, else the first
    // `assets` folder found beside the executable or up to two folders above it, else
    // `assets` in the working folder.
    static void SetAssetsRoot(std::filesystem::path root);
    static std::filesystem::path AssetsRoot();

    // `path` is relative to the assets root; without an extension it finds `<path>.json` or
    // `<path>.txt`. A path that leaves the root (absolute, or with "..") is refused and logged,
    // and so is anything by that name that is not a readable file (a FIFO, a loop of links).
    static std::optional<std::string> LoadText(std::string_view path);

    // The .json and .txt files directly in `folder`, as (name without extension, text) pairs
    // sorted by name; an entry by such a name that cannot be read is logged with the reason
    // and left out.
    static std::vector<std::pair<std::string, std::string>> LoadAllText(std::string_view folder);

private:
    static void RegisterErased(std::string_view path, std::type_index type,
                               std::shared_ptr<void> asset);
    static std::shared_ptr<void> LoadErased(std::string_view path, std::type_index type);
    static std::vector<std::shared_ptr<void>> LoadAllErased(std::string_view folder,
                                                            std::type_index type);
};

}  // namespace engine
