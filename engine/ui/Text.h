#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A line or block of text in its object's rectangle. The game's design uses two kinds of text
// widget; both are this one class, as nothing the game does with them differs.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    // Canvas units (pixels of the reference resolution).
    int fontSize = 36;
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false;
};

}  // namespace engine
