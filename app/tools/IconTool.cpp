// Draws the web page's icons from the loading screen's revolver cylinder, in its yellow tint on
// the loading screen's navy: the home-screen icons (192 and 512 px), the maskable one (the
// picture inside the middle 80 % circle that every mask shape keeps) and the favicon. Run by
// the browser build (under Node) with the folder to write into.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "content/scenes/LoadingSceneBuilder.h"
#include "content/sprites/IconArt.h"
#include "content/sprites/SpriteCanvas.h"
#include "content/sprites/SpriteShape.h"

namespace {

using content::SpriteCanvas;

// The loading screen's backdrop and the tint of its cylinder picture.
constexpr glm::vec4 kIconBackdrop = content::LoadingSceneBuilder::kBackground;
constexpr glm::vec4 kCylinderTint = content::LoadingSceneBuilder::kPictureTints[0];

struct IconShape {
    const char* file;
    int pixels;
    // Corner radius of the backdrop and width of the cylinder, as parts of the icon's width.
    float corner;
    float picture;
};

// Rows from the top, straight alpha.
std::vector<std::uint8_t> TopDown(const SpriteCanvas& canvas) {
    std::vector<std::uint8_t> rgba = canvas.Rgba();
    const std::size_t row = static_cast<std::size_t>(canvas.Width()) * 4;
    std::vector<std::uint8_t> flipped(rgba.size());
    for (int y = 0; y < canvas.Height(); ++y) {
        std::copy_n(&rgba[static_cast<std::size_t>(canvas.Height() - 1 - y) * row], row,
                    &flipped[static_cast<std::size_t>(y) * row]);
    }
    return flipped;
}

// Lays `top` (tinted) over `bottom`, `at` pixels from its top-left corner.
void Over(std::vector<std::uint8_t>& bottom, int bottomWidth, const std::vector<std::uint8_t>& top,
          int topWidth, int at) {
    const int topHeight = static_cast<int>(top.size() / 4) / topWidth;
    for (int y = 0; y < topHeight; ++y) {
        for (int x = 0; x < topWidth; ++x) {
            const std::uint8_t* from = &top[(static_cast<std::size_t>(y) * topWidth + x) * 4];
            std::uint8_t* to =
                &bottom[(static_cast<std::size_t>(y + at) * bottomWidth + x + at) * 4];
            const float alpha = from[3] / 255.f;
            const float under = to[3] / 255.f * (1.f - alpha);
            const float out = alpha + under;
            for (int channel = 0; channel < 3 && out > 0.f; ++channel) {
                const float colour = from[channel] * kCylinderTint[channel];
                to[channel] =
                    static_cast<std::uint8_t>((colour * alpha + to[channel] * under) / out);
            }
            to[3] = static_cast<std::uint8_t>(out * 255.f + 0.5f);
        }
    }
}

bool Write(const std::string& folder, const IconShape& shape) {
    const float units = 100.f;
    SpriteCanvas backdrop(shape.pixels, shape.pixels, units);
    backdrop.Fill(content::SpriteShape::Box({0.f, 0.f}, {units, units}, shape.corner * units),
                  kIconBackdrop);
    std::vector<std::uint8_t> pixels = TopDown(backdrop);
    const int pictureSize = static_cast<int>(static_cast<float>(shape.pixels) * shape.picture);
    SpriteCanvas cylinder(pictureSize, pictureSize, units);
    content::IconArt::DrawLoadingCylinder(cylinder);
    Over(pixels, shape.pixels, TopDown(cylinder), pictureSize, (shape.pixels - pictureSize) / 2);
    const std::string path = folder + "/" + shape.file;
    if (!stbi_write_png(path.c_str(), shape.pixels, shape.pixels, 4, pixels.data(),
                        shape.pixels * 4)) {
        std::fprintf(stderr, "icon-tool: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon-tool FOLDER\n");
        return 2;
    }
    const IconShape shapes[] = {
        {"icon-192.png", 192, 0.18f, 0.72f},
        {"icon-512.png", 512, 0.18f, 0.72f},
        // A mask may cut down to the circle of 40 % radius: the cylinder stays inside it.
        {"icon-maskable-512.png", 512, 0.f, 0.8f},
        {"favicon-32.png", 32, 0.18f, 0.84f},
    };
    for (const IconShape& shape : shapes) {
        if (!Write(argv[1], shape)) {
            return 1;
        }
    }
    return 0;
}
