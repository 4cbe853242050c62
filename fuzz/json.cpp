// The one JSON reader every other reader stands on: whatever the text, it never aborts, what it
// accepts keeps its limits and reads back the same, and what it refuses is said in one line of
// valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/io/JsonReader.h"

namespace {

using engine::JsonReader;

// The deepest nesting and the widest object of a document.
template <class Json>
void Measure(const Json& value, int depth, int& deepest, std::size_t& widest) {
    if (!value.is_structured()) {
        return;
    }
    deepest = std::max(deepest, depth + 1);
    if (value.is_object()) {
        widest = std::max(widest, value.size());
    }
    for (const auto& element : value) {
        Measure(element, depth + 1, deepest, widest);
    }
}

bool IsUtf8(std::string_view text) {
    return nlohmann::json(std::string(text))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore) ==
           nlohmann::json(std::string(text))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class Json, class Read>
void Check(std::string_view text, const JsonReader::Limits& limits, Read read) {
    engine::JsonProblem problem;
    const std::optional<Json> document = read(text, problem, limits);
    if (!document) {
        const std::string line = problem.Describe();
        if (problem.expected.empty() || problem.path.empty() || line.find('\n') != line.npos ||
            !IsUtf8(line)) {
            std::abort();
        }
        return;
    }
    int deepest = 0;
    std::size_t widest = 0;
    Measure(*document, 0, deepest, widest);
    if (deepest > limits.maxDepth ||
        (limits.maxMembers > 0 && widest > static_cast<std::size_t>(limits.maxMembers))) {
        std::abort();
    }
    // What was accepted is written back and read again unchanged (what a save does).
    engine::JsonProblem again;
    const std::optional<Json> reread = read(document->dump(), again, JsonReader::Limits{});
    if (!reread || *reread != *document) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Small limits as well, so the fuzzer reaches every edge of them with short inputs.
    for (const JsonReader::Limits& limits :
         {JsonReader::Limits{}, JsonReader::Limits{4096, 4, 3}, JsonReader::Limits{64, 2, 0}}) {
        Check<nlohmann::json>(
            text, limits, [](auto t, auto& p, const auto& l) { return JsonReader::Read(t, p, l); });
        Check<nlohmann::ordered_json>(text, limits, [](auto t, auto& p, const auto& l) {
            return JsonReader::ReadOrdered(t, p, l);
        });
    }
    return 0;
}
