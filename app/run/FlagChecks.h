#pragma once

#include <string>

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
    static std::string SavePath(const std::string& text);
    // A file to write: its folder exists and takes new files, and it is missing or a regular
    // file (not a folder, FIFO or device).
    static std::string NewFile(const std::string& text);
};

}  // namespace app
