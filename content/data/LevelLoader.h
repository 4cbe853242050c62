#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "content/data/LevelData.h"

namespace content {

// Reads and checks the level files. A level with any problem (bad JSON, an unknown type or
// field, a value of the wrong kind or out of range, an object off the track, no gun reward)
// is skipped, each problem logged on its own line with the file, the entry and the field; the
// other levels still load. When no level survives, the result is empty and an error says so:
// the game cannot run without one. The format is described in docs/levels.md.
class LevelLoader {
public:
    static constexpr std::string_view defaultFolder = "levels";
    // The longest track (and the largest wall): at the runner's pace it already takes a
    // quarter of an hour, and a longer one could never be finished.
    static constexpr float kMaxLength = track::maxLength;
    // Every object becomes a piece of the scene: far more than a track holds (the shipped
    // levels have up to 27) would only make the level crawl.
    static constexpr std::size_t kMaxObjects = 1000;

    // The levels in `folder` of the assets folder (through engine::Resources), by file name.
    static std::vector<LevelData> LoadAll(std::string_view folder = defaultFolder);
    // The .json files directly in `folder` on disk, by file name.
    static std::vector<LevelData> LoadFolder(const std::filesystem::path& folder);
    // One level; `fileName` names it in messages and in LevelData::file.
    static std::optional<LevelData> Parse(std::string_view fileName, std::string_view text);
};

}  // namespace content
