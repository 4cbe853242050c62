#pragma once

#include <string>
#include <string_view>

// How the game writes numbers into its texts.
class NumberFormat {
public:
    // The shortest general form with at most 7 significant digits: "2", "2.5", "0.1",
    // "1.234568E+07". Also what "{0}" gives.
    static std::string General(float value);
    // The "0.0" format: one decimal, rounded on the 7 digits that General shows, halves away
    // from zero ("1.05" gives "1.1"; "0.25" gives "0.3").
    static std::string OneDecimal(float value);
    // A running money count: the nearest whole number, halves to the even neighbour.
    static std::string RoundedWhole(float value);
    // Every "{0}" of `pattern` replaced by the value.
    static std::string Format(std::string_view pattern, float value);
    static std::string Format(std::string_view pattern, int value);
};
