#pragma once

#include <charconv>

namespace engine {

// std::to_chars and std::from_chars for floating-point numbers: the shortest text that reads
// back as the same value, fixed or scientific, whichever is shorter. Standard libraries
// without floating-point <charconv> (libc++ 14, the browser build's) get the same text from
// the C library.
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

}  // namespace engine
