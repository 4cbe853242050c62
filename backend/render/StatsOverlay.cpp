/*
 * Formats the smoothed frame time and the frame's counts into two lines, lays them out in a panel
 * sized from the screen height, and draws backdrop and text in one pixel-space batch. The counts
 * are read before that batch begins, so the overlay's own draws are not in the numbers shown.
 */
#include "backend/render/StatsOverlay.h"

#include <cstdio>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>

#include "backend/render/FontAtlas.h"
#include "backend/render/SpriteBatch.h"
#include "backend/render/UiFont.h"

namespace backend {

namespace {

// Of the screen's height, under the panel.
constexpr float kBottomShare = 0.1f;

}  // namespace

void StatsOverlay::Draw(SpriteBatch& sprites, const UiFont& font, const Texture& white, int width,
                        int height, FrameStats& frame) {
    char line[160];
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms\n%d draws  %d triangles  %d instances",
                  frameSeconds > 0 ? 1.0 / frameSeconds : 0.0, frameSeconds * 1000.0,
                  frame.drawCalls, frame.triangles, frame.instances);
    text = line;
    const float fontSize = static_cast<float>(height) / 60.f;
    // Everything scales with the height: at 1200 pixels the font is 20, the panel 440 by 58 and
    // its corner at (10, 120).
    const glm::vec2 panel{fontSize * 22.f, fontSize * 2.9f};
    // Low on the left, above where a banner sits: the game's counters fill the top.
    const glm::vec2 corner{fontSize * 0.5f, static_cast<float>(height) * kBottomShare};
    // Layout appends, so last frame's glyphs must go first.
    glyphs.clear();
    TextLayout::Layout(font.Atlas(), text, fontSize, corner + fontSize * 0.3f,
                       panel - fontSize * 0.6f, {0.f, 1.f}, false, glyphs);

    sprites.Begin(glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height)),
                  false, frame);
    const glm::vec3 backdrop[4] = {{corner.x, corner.y, 0.f},
                                   {corner.x, corner.y + panel.y, 0.f},
                                   {corner.x + panel.x, corner.y + panel.y, 0.f},
                                   {corner.x + panel.x, corner.y, 0.f}};
    sprites.AddQuad(white, backdrop, {0, 0}, {1, 1}, {0.f, 0.f, 0.f, 0.6f});
    sprites.AddText(font.Picture(), glyphs, glm::mat4(1.f), {1.f, 1.f, 0.6f, 1.f});
    sprites.End();
}

void StatsOverlay::SetFrameTime(double milliseconds) {
    if (milliseconds <= 0.0) {
        return;
    }
    const double seconds = milliseconds / 1000.0;
    // Zero means no sample yet, so the first one is taken whole. Later ones count for a tenth: 20
    // ms followed by 10 ms gives 19 ms.
    frameSeconds = frameSeconds == 0.0 ? seconds : frameSeconds * 0.9 + seconds * 0.1;
}

}  // namespace backend
