/*
 * Refuses command-line values that would spoil a run, by returning the reason as text, with an
 * empty text for a pass. Number, Seed, SavePath and NewFile judge one typed value each, as
 * validators during parsing. Run comes after them and compares the finished options: it lists the
 * paths the run reads and writes, looks for clashes between them, then checks that the screenshot
 * falls within the run. The first problem found is the one returned.
 */
#include "app/run/FlagChecks.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/compat/CharConv.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/io/TextFile.h"

namespace app {

namespace {

// Fixed notation keeps messages free of exponents: 1e7 prints as 10000000. The largest double
// needs 309 digits, which the buffer holds, and the returned pointer marks the end of the text.
std::string Shortest(double number) {
    char text[340];
    return std::string(
        text, engine::ToChars(text, text + sizeof text, number, std::chars_format::fixed).ptr);
}

constexpr const char* kEmptyPath = "an empty path names no file";

namespace fs = std::filesystem;

// Two spellings of one file: through links, "..", or a hard link to an existing file.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Compares the files themselves, which catches hard links but needs them to exist. The
    // comparison of resolved paths below covers files not made yet, such as /tmp/a/../t.json and
    // /tmp/t.json.
    if (fs::equivalent(a, b, ec)) {
        return true;
    }
    const fs::path first = fs::weakly_canonical(a, ec);
    // The second !ec is evaluated after the second call and covers its failure; a path that cannot
    // be resolved counts as different.
    return !ec && first == fs::weakly_canonical(b, ec) && !ec;
}

bool IsInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path inner = fs::weakly_canonical(file, ec);
    const fs::path outer = fs::weakly_canonical(folder, ec);
    // An empty folder path would be a prefix of every path and make each file count as inside.
    if (ec || outer.empty()) {
        return false;
    }
    // Compares whole path components, so /game/assets2/x is not inside /game/assets. The file is
    // inside when the folder's components run out first.
    const auto [stop, unused] =
        std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return stop == outer.end();
}

// Run compares `flag` by pointer, so entries for the same flag must share one pointer.
struct NamedPath {
    const char* flag;
    std::string path;
};

std::string ScreenshotAfterTheEnd(const RunOptions& options) {
    if (options.screenshotPath.empty()) {
        return {};
    }
    const std::string at = "--screenshot-at " + Shortest(options.screenshotAt);
    // The small tolerance absorbs rounding; a screenshot at exactly the end passes.
    if (options.seconds && *options.seconds + 1e-9 < options.screenshotAt) {
        return at + " comes after the run's end (--seconds " + Shortest(*options.seconds) +
               "): no screenshot would be taken";
    }
    // A frame's length is known up front with a fixed step, and a script's is its own.
    const bool stepKnown = options.fixedDt || !options.scriptPath.empty();
    const double step = options.fixedDt.value_or(RunOptions::kScriptStep);
    // 60 frames of 0.01 s end at 0.6 s, so a screenshot at 1 s is refused and one at 0.5 s passes.
    // Without a known step the frame count says nothing about time, and the test is skipped.
    if (options.frames && stepKnown && *options.frames * step + 1e-9 < options.screenshotAt) {
        return at + " comes after the run's end (--frames " + std::to_string(*options.frames) +
               " of " + Shortest(step) + " s): no screenshot would be taken";
    }
    return {};
}

}  // namespace

std::string FlagChecks::Run(const RunOptions& options) {
    std::vector<NamedPath> inputs = {{"--script", options.scriptPath},
                                     {"--replay", options.replayPath}};
    // A fresh store lives in memory, so there is then no save file to clash with.
    if (!options.UsesFreshStore()) {
        inputs.push_back({"--prefs", options.prefsPath.empty()
                                         ? engine::PreferenceStore::DefaultPath().string()
                                         : options.prefsPath});
    }
    const NamedPath outputs[] = {{"--screenshot", options.screenshotPath},
                                 {"--trace", options.tracePath},
                                 {"--record", options.recordPath},
                                 {"--level-log", options.levelLogPath}};
    const fs::path assets =
        options.assetsDir.empty() ? engine::Resources::AssetsRoot() : fs::path(options.assetsDir);
    // The save is written too, so it may not stand among the assets either.
    std::vector<NamedPath> written(std::begin(outputs), std::end(outputs));
    if (!options.UsesFreshStore()) {
        // Relies on --prefs being the last input pushed. Copying the entry keeps its flag pointer,
        // by which the loop below knows the save from itself.
        written.push_back(inputs.back());
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        const NamedPath& output = written[i];
        if (output.path.empty()) {
            continue;
        }
        if (IsInside(output.path, assets)) {
            return std::string(output.flag) + ": '" + output.path +
                   "' is in the assets folder, which the game reads";
        }
        for (const NamedPath& input : inputs) {
            // The save is both read and written, so it is skipped when it meets its own entry.
            if (input.flag != output.flag && !input.path.empty() &&
                SameFile(output.path, input.path)) {
                return std::string(output.flag) + ": '" + output.path + "' is the file of " +
                       input.flag + ", which the run reads";
            }
        }
        // Looking only at earlier entries tests each pair once: --trace at index 1 meets
        // --screenshot at index 0.
        for (std::size_t j = 0; j < i && j < std::size(outputs); ++j) {
            if (!written[j].path.empty() && SameFile(output.path, written[j].path)) {
                return std::string(output.flag) + ": '" + output.path + "' is the file of " +
                       written[j].flag + " as well";
            }
        }
    }
    return ScreenshotAfterTheEnd(options);
}

std::string FlagChecks::Number(const std::string& text, double min, double max) {
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = engine::FromChars(text.data(), end, number);
    // The whole text must be used up: "0.5s" stops at the s and is refused. Infinity and NaN parse
    // as numbers, so they are turned away here, before the range test.
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        return "'" + text + "' is not a finite number";
    }
    if (number < min || number > max) {
        return "'" + text + "' is not from " + Shortest(min) + " to " + Shortest(max);
    }
    return {};
}

// The parsed value is dropped; only the verdict counts. "1e23" stops at the e, and
// 18446744073709551616 is out of range for 64 bits.
std::string FlagChecks::Seed(const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end) {
        return "'" + text + "' is not a whole number from 0 to 18446744073709551615";
    }
    return {};
}

std::string FlagChecks::SavePath(const std::string& text) {
    if (text.empty()) {
        return kEmptyPath;
    }
    if (const std::optional<std::string> kind = engine::TextFile::NotRegular(text)) {
        return "'" + text + "' is " + *kind + ", not a save file";
    }
    return {};
}

std::string FlagChecks::NewFile(const std::string& text) {
    if (text.empty()) {
        return kEmptyPath;
    }
    const std::filesystem::path path(text);
    std::error_code ec;
    // Opening a FIFO to write waits for a reader that may never come.
    if (const std::optional<std::string> kind = engine::TextFile::NotRegular(path)) {
        return "'" + text + "' is " + *kind + ", not a file to write";
    }
    // A bare name such as "trace.json" has no parent, so the working folder is checked.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) {
        return "'" + text + "' cannot be written: no folder '" + folder.string() + "'";
    }
    // Making a file in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "'" + text + "' cannot be written: folder '" + folder.string() + "' is read-only";
    }
    return {};
}

}  // namespace app
