#include "engine/compat/CharConv.h"

#if __cpp_lib_to_chars < 201611L
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#endif

namespace engine {

#if __cpp_lib_to_chars >= 201611L

std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

namespace {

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
    char text[512];
    for (int digits = 0;; ++digits) {
        std::snprintf(text, sizeof text, format, digits, static_cast<double>(value));
        if (digits >= mostDigits || ReadBack<T>(text) == value) {
            return text;
        }
    }
}

// Scientific as <charconv> writes it: "1e+20", "2.5e-07", no trailing zeros in the mantissa.
template <class T>
std::string Scientific(T value) {
    return Shortest("%.*e", value, 17);
}

template <class T>
std::to_chars_result Write(char* first, char* last, T value) {
    std::string text;
    if (std::isnan(value)) {
        text = "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        const std::string fixed = Shortest("%.*f", value, 1100);
        const std::string scientific = Scientific(value);
        // Ties go to fixed, as <charconv> does.
        text = scientific.size() < fixed.size() ? scientific : fixed;
    }
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    return Write(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
    return Write(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {first + (end - text.c_str()), std::errc::result_out_of_range};
    }
    value = read;
    return {first + (end - text.c_str()), std::errc()};
}

#endif

}  // namespace engine
