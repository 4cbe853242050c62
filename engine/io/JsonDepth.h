#pragma once

#include <string_view>

namespace engine {

// How deeply a JSON text nests its arrays and objects. The JSON library reads any depth, but
// writing a value back (as every error message that quotes one does) recurses once per level,
// so a file of a few hundred kilobytes of "[" overflows the stack. Every reader refuses such a
// text before parsing it; none of the game's files needs more than a handful of levels.
class JsonDepth {
public:
    static constexpr int kMax = 64;

    // True when brackets outside strings nest deeper than kMax.
    static bool TooDeep(std::string_view text);
    // The reason a reader gives.
    static constexpr std::string_view kProblem = "nested deeper than 64 levels";
};

}  // namespace engine
