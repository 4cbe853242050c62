#pragma once

#include <string>

#include "app/run/RunOptions.h"

namespace app {

// Checks of command-line values beyond what the parser's own checks catch: a NaN passes every
// comparison of a range check, and an unsigned option reads "-1" or "1e23" as its largest
// value. Each returns the reason a value is refused, or an empty text when it is fine.
class FlagChecks {
public:
    // A finite decimal number from `min` to `max`.
    static std::string Number(const std::string& text, double min, double max);
    // A seed: decimal digits only, at most 18446744073709551615.
    static std::string Seed(const std::string& text);
    // A save file: missing (it will be made) or a regular file; never a folder, FIFO or device.
    // An empty path names no file (it used to mean the player's own save).
    static std::string SavePath(const std::string& text);
    // A file to write: not empty, its folder exists and takes new files, and it is missing or
    // a regular file (not a folder, FIFO or device).
    static std::string NewFile(const std::string& text);

    // The run as a whole, before anything is read or written: no file it writes is one it reads
    // (the script, the replay, the save, anything in the assets folder) or another it writes,
    // and a screenshot asked for comes before the end the run was given.
    static std::string Run(const RunOptions& options);
};

}  // namespace app
