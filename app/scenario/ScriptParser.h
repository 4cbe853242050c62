#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/scenario/Script.h"

namespace scenario {

// Reads scenario scripts. Anything the runner could not follow exactly (an unknown step or
// field, a missing field, a value of the wrong type or out of range) is refused with an error
// that names the step and the field, so a script is fixed before it runs rather than half-run.
class ScriptParser {
public:
    struct Error {
        // 1-based; 0 for the script as a whole.
        int step = 0;
        // Empty when the text is not JSON at all.
        std::string field;
        std::string message;

        // "step 3, field 'seconds': expected a number, got a string"
        std::string Describe() const;
    };

    struct Result {
        std::optional<Script> script;
        Error error;
    };

    static Result Parse(std::string_view text);
    static Result ParseFile(const std::filesystem::path& file);

    struct SetResult {
        std::optional<SetAction> action;
        Error error;
    };
    // One set step on its own, as a recording stores it.
    static SetResult ParseSet(std::string_view json);
};

}  // namespace scenario
