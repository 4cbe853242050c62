#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Font;
template <class T>
class Ref;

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
    // Best fit, for a value of unknown length in a fixed box: the text is drawn at the largest
    // whole size from minFontSize up to fontSize at which it fits its rectangle, breaking lines
    // only at '\n' (at minFontSize it may overhang). Without it the text is drawn at fontSize,
    // its lines wrapped between words at the rectangle's width.
    bool bestFit = false;
    int minFontSize = 10;
    // The size the text is drawn at, measured with the face the renderer draws.
    int DrawnFontSize() const;
    const Font* Face() const;

    // Labels are wired from prefabs and may be missing or already destroyed; a write to one
    // that is not there does nothing.
    static void Write(const Ref<Text>& label, std::string value);

private:
    struct Fit {
        std::string text;
        glm::vec2 size{0.f};
        const Font* face = nullptr;
        int fontSize = 0;
        int minFontSize = 0;
        int drawn = 0;
    };
    int Measure(const Font& face, const Rect& area) const;

    mutable Fit lastFit;
};

}  // namespace engine
