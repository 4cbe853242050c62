/*
 * Converts floating-point numbers to and from text with the interface of <charconv>, using the
 * library's own functions where they exist and CLibraryChars elsewhere. CLibraryChars finds the
 * shortest text by trial: it prints with ever more digits and reads each attempt back until the
 * value matches. Special values are settled before that search, since NaN would never compare
 * equal to itself.
 */
#include "engine/compat/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// A float is read back with strtof, at its own precision; compared as a double, 0.1f would need
// many more digits than "0.1".
template <class T>
T ReadBack(const std::string& text) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

// The first text of the form `format` with 0, 1, 2... digits that reads back as `value`.
template <class T>
std::string Shortest(const char* format, T value, int mostDigits) {
    std::string text;
    for (int digits = 0;; ++digits) {
        // The first call only measures. The extra character makes room for the terminator snprintf
        // writes, and pop_back takes it off again.
        const int length = std::snprintf(nullptr, 0, format, digits, static_cast<double>(value));
        text.resize(static_cast<std::size_t>(length) + 1);
        std::snprintf(text.data(), text.size(), format, digits, static_cast<double>(value));
        text.pop_back();
        if (digits >= mostDigits || ReadBack<T>(text) == value) {
            return text;
        }
    }
}

// Scientific as <charconv> writes it: "1e+20", "2.5e-07", no trailing zeros in the mantissa.
template <class T>
std::string Scientific(T value) {
    // For 2.5e-07 no digits after the point do not read back and one does, so the search stops
    // there. Seventeen significant digits identify a double, so the limit is not what ends it.
    return Shortest("%.*e", value, 17);
}

// Writes no terminator, and leaves the buffer untouched when the text does not fit.
std::to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// Infinities, NaN and zero as <charconv> writes them; empty for any other value.
template <class T>
std::string Special(T value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // The comparison treats both zeros as equal, so the sign has to come from signbit.
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    return {};
}

template <class T>
std::to_chars_result Write(char* first, char* last, T value) {
    std::string text = Special(value);
    if (text.empty()) {
        // No finite double has more than 1074 decimals, so a match comes before the limit. 1000
        // stays fixed, being shorter than "1e+03"; 100000 becomes "1e+05"; 10000 and "1e+04" are
        // equally long, so it stays fixed.
        const std::string fixed = Shortest("%.*f", value, 1100);
        const std::string scientific = Scientific(value);
        // Ties go to fixed, as <charconv> does.
        text = scientific.size() < fixed.size() ? scientific : fixed;
    }
    return Copy(first, last, text);
}

}  // namespace

std::to_chars_result CLibraryChars::ToChars(char* first, char* last, double value) {
    return Write(first, last, value);
}

std::to_chars_result CLibraryChars::ToChars(char* first, char* last, float value) {
    return Write(first, last, value);
}

std::to_chars_result CLibraryChars::ToChars(char* first, char* last, double value,
                                            std::chars_format format) {
    std::string text = Special(value);
    if (text.empty()) {
        text = format == std::chars_format::scientific ? Scientific(value)
                                                       : Shortest("%.*f", value, 1100);
    }
    return Copy(first, last, text);
}

std::from_chars_result CLibraryChars::FromChars(const char* first, const char* last,
                                                double& value) {
    // <charconv> takes no leading space, no plus sign and no hexadecimal prefix.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // strtod would accept these forms, so they are turned away first. The test runs after an
    // optional minus, which also rejects "-" alone, "-+5" and "-0x1"; the end check comes first
    // because the others read the character.
    if (digits == last || *digits == '+' || std::isspace(static_cast<unsigned char>(*digits)) ||
        (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))) {
        return {first, std::errc::invalid_argument};
    }
    // strtod needs a terminated string, which the range need not be, so it works on a copy.
    const std::string text(first, last);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be mistaken for a new one.
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE) {
        // As with <charconv>, value stays unchanged, yet the pointer moves past the number:
        // "1e999" is consumed and reported as out of range.
        return {first + (end - text.c_str()), std::errc::result_out_of_range};
    }
    value = read;
    // The offset within the copy is carried over to the caller's range, so "12abc" gives 12 and a
    // pointer to the "a".
    return {first + (end - text.c_str()), std::errc()};
}

namespace {

#if __cpp_lib_to_chars >= 201611L
// <charconv> has floating point here.
struct ChosenChars {
    // Forwards whatever arguments come in, so one template serves the overloads with and without a
    // format.
    template <class... Args>
    static auto ToChars(Args&&... args) {
        return std::to_chars(std::forward<Args>(args)...);
    }
    template <class... Args>
    static auto FromChars(Args&&... args) {
        return std::from_chars(std::forward<Args>(args)...);
    }
};
#else
using ChosenChars = CLibraryChars;
#endif

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    return ChosenChars::ToChars(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
    return ChosenChars::ToChars(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return ChosenChars::ToChars(first, last, value, format);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return ChosenChars::FromChars(first, last, value);
}

}  // namespace engine
