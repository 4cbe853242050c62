/*
 * Shows the smoothed frame time and the frame's draw counts as text on a translucent panel.
 * SetFrameTime feeds the average; Draw formats the numbers, asks OverlaySpot for a place, lays out
 * the text there and sends backdrop and glyphs through the sprite batch.
 */
#include "backend/render/StatsOverlay.h"

#include <algorithm>
#include <cstdio>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>

#include "backend/render/FontAtlas.h"
#include "backend/render/OverlaySpot.h"
#include "backend/render/SpriteBatch.h"
#include "backend/render/UiFont.h"

namespace backend {

void StatsOverlay::Draw(SpriteBatch& sprites, const UiFont& font, const Texture& white, int width,
                        int height, const std::vector<engine::Rect>& keepClear, FrameStats& frame) {
    char line[160];
    // Read before the batch begins, so the counts shown leave out the panel's own draws.
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms\n%d draws  %d instances\n%d triangles",
                  frameSeconds > 0 ? 1.0 / frameSeconds : 0.0, frameSeconds * 1000.0,
                  frame.drawCalls, frame.instances, frame.triangles);
    text = line;
    // Sized by the narrower of the two sides, so the panel fits beside a tall phone's buttons.
    const float fontSize =
        std::min(static_cast<float>(width) / 34.f, static_cast<float>(height) / 60.f);
    // A 1020 x 1200 screen gives min(30, 20) = 20, so a panel of 280 x 78 with a 6 pixel margin
    // around the text.
    const glm::vec2 panel{fontSize * 14.f, fontSize * 3.9f};
    const glm::vec2 corner = OverlaySpot::Find(
        panel, {static_cast<float>(width), static_cast<float>(height)}, keepClear);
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
    // Zero means no sample yet, so the first is taken whole. After that a new one counts a tenth:
    // 20 ms smoothed and a 30 ms frame give 21 ms.
    frameSeconds = frameSeconds == 0.0 ? seconds : frameSeconds * 0.9 + seconds * 0.1;
}

}  // namespace backend
