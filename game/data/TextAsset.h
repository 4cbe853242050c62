#pragma once

#include <string>

// A text resource: its file name without extension, and its text.
struct TextAsset {
    std::string name;
    std::string text;
};
