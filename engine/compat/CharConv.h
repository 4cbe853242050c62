#pragma once

#include <charconv>

namespace engine {

// std::to_chars and std::from_chars for floating-point numbers: the shortest text that reads
// back as the same value, fixed or scientific, whichever is shorter. Standard libraries
// without floating-point <charconv> (libc++ 14, the browser build's) get the same text from
// the C library.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// The shortest text in the one format asked for (fixed or scientific).
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

// The C library's way to the same text, which the functions above use where <charconv> has no
// floating point; everywhere else it is only held against <charconv> by the tests.
struct CLibraryChars {
    static std::to_chars_result ToChars(char* first, char* last, double value);
    static std::to_chars_result ToChars(char* first, char* last, float value);
    static std::to_chars_result ToChars(char* first, char* last, double value,
                                        std::chars_format format);
    static std::from_chars_result FromChars(const char* first, const char* last, double& value);
};

}  // namespace engine
