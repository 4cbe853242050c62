/*
 * Turns numbers into the text the game shows, spelling NaN and the infinities as words before any
 * digit work. General and OneDecimal both start from 7 significant digits, while RoundedWhole
 * rounds the full value. Format puts a number's text into a pattern.
 */
#include "game/core/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kSignificantDigits = 7;

std::optional<std::string> NonFinite(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return std::nullopt;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // Nines become 0 and carry to the left; when all were nines the string grows, so "99" becomes
    // "100".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| in tenths, as decimal digits: the 7 significant digits rounded at the first decimal.
std::string Tenths(float value) {
    char buffer[32];
    // 1.05f is stored slightly below 1.05 yet prints as "1.050000e+00": "10" is kept, and the 5
    // after it lifts that to "11", later "1.1".
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1,
                  std::fabs(static_cast<double>(value)));
    // "d.dddddde±XX": the digits, and the power of ten of the first one.
    const std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 6);
    // Index 9 is the sign after the 'e', so atoi reads a negative exponent too.
    const int exponent = std::atoi(buffer + kSignificantDigits + 2);
    // Digits that stay: the integer part and one decimal.
    const int kept = exponent + 2;
    // Below 0.1 no digit stays: 0.05 has its first digit in the hundredths and rounds up to one
    // tenth, 0.04 gives none.
    if (kept <= 0) {
        return kept == 0 && digits[0] >= '5' ? "1" : "0";
    }
    // All 7 digits stay and zeros fill up to the tenths: 1234567 has exponent 6 and becomes
    // "12345670".
    if (kept >= kSignificantDigits) {
        return digits + std::string(kept - kSignificantDigits, '0');
    }
    std::string tenths = digits.substr(0, kept);
    if (digits[kept] >= '5') {
        Increment(tenths);
    }
    return tenths;
}

std::string Replace(std::string_view pattern, const std::string& text) {
    std::string result;
    constexpr std::string_view placeholder = "{0}";
    std::size_t from = 0;
    for (std::size_t at = pattern.find(placeholder); at != std::string_view::npos;
         at = pattern.find(placeholder, from)) {
        result.append(pattern.substr(from, at - from)).append(text);
        from = at + placeholder.size();
    }
    return result.append(pattern.substr(from));
}

}  // namespace

std::string NumberFormat::General(float value) {
    if (auto text = NonFinite(value)) {
        return *text;
    }
    if (value == 0.f) {
        return "0";  // never "-0"
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*G", kSignificantDigits, static_cast<double>(value));
    return buffer;
}

std::string NumberFormat::OneDecimal(float value) {
    if (auto text = NonFinite(value)) {
        return *text;
    }
    std::string tenths = Tenths(value);
    // Zero arrives as "00", is emptied here and padded back below to give "0.0"; the min turns
    // npos into the full length.
    tenths.erase(0, std::min(tenths.find_first_not_of('0'), tenths.size()));
    if (tenths.size() < 2) {
        tenths.insert(0, 2 - tenths.size(), '0');
    }
    // The sign depends on the rounded digits, so -0.04 gives "0.0" and not "-0.0".
    const bool negative = value < 0.f && tenths.find_first_not_of('0') != std::string::npos;
    tenths.insert(tenths.size() - 1, ".");
    return negative ? "-" + tenths : tenths;
}

std::string NumberFormat::RoundedWhole(float value) {
    if (auto text = NonFinite(value)) {
        return *text;
    }
    // The default rounding mode takes a half to the even neighbour.
    const double rounded = std::nearbyint(static_cast<double>(value));
    char buffer[64];
    // -0.4 rounds to negative zero, which would print as "-0"; it equals 0.0, so the plain zero
    // replaces it.
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0.0 ? 0.0 : rounded);
    return buffer;
}

std::string NumberFormat::Format(std::string_view pattern, float value) {
    return Replace(pattern, General(value));
}

std::string NumberFormat::Format(std::string_view pattern, int value) {
    return Replace(pattern, std::to_string(value));
}
