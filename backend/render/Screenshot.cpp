/*
 * Reads the framebuffer back as RGBA, turns the rows over while dropping alpha, and writes the
 * result as a PNG. It needs the GL context current, and reads from the lower left corner of the
 * framebuffer.
 */
#include "backend/render/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstddef>
#include <vector>

#include "engine/io/Log.h"

namespace backend {

bool Screenshot::Save(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::Log::Error("Screenshot: nothing to save at " + std::to_string(width) + "x" +
                           std::to_string(height));
        return false;
    }
    // Widened before multiplying, so the buffer sizes are not computed in int.
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<unsigned char> rgba(w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows start at the bottom; images start at the top. Alpha is dropped: blending leaves
    // it below one where see-through things were drawn.
    std::vector<unsigned char> rgb(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        // With a height of 3, output row 0 reads GL row 2, row 1 reads row 1 and row 2 reads row
        // 0.
        const unsigned char* from = rgba.data() + (h - 1 - y) * w * 4;
        unsigned char* to = rgb.data() + y * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    // The last argument is the row stride in bytes: a width of 5 gives 15, with no padding between
    // rows.
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        engine::Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    engine::Log::Info("Screenshot saved to " + path);
    return true;
}

}  // namespace backend
