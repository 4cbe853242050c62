// Checks that a screenshot shows a scene rather than a blank or failed frame: the picture must
// vary, and every colour asked for must cover at least the given share of its pixels.
//   screenshot-check PATH [RRGGBB:PERCENT ...]
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A colour to look for, with channels from 0 to 255, and the smallest share of the picture it must
// cover, in percent.
struct Wanted {
    int r, g, b;
    double percent;
};

// Allowed difference per channel: ff8000 (255, 128, 0) accepts red from 215, green from 88 to 168
// and blue up to 40.
constexpr int kTolerance = 40;

// Splits the hex number by shifts: "ff8000:12.5" gives 255, 128, 0 and 12.5. On failure `wanted`
// is left as it was.
bool ParseWanted(const char* text, Wanted& wanted) {
    unsigned rgb = 0;
    double percent = 0;
    if (std::sscanf(text, "%6x:%lf", &rgb, &percent) != 2) {
        return false;
    }
    wanted = {static_cast<int>(rgb >> 16 & 0xff), static_cast<int>(rgb >> 8 & 0xff),
              static_cast<int>(rgb & 0xff), percent};
    return true;
}

bool Near(const unsigned char* pixel, const Wanted& wanted) {
    return std::abs(pixel[0] - wanted.r) <= kTolerance &&
           std::abs(pixel[1] - wanted.g) <= kTolerance &&
           std::abs(pixel[2] - wanted.b) <= kTolerance;
}

}  // namespace

// Exit code 0 means that the checks passed, 1 that the picture could not be read or failed a
// check, 2 that the arguments were wrong.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot-check PATH [RRGGBB:PERCENT ...]\n");
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    // Asking for 3 channels makes stb convert the picture to RGB, whatever the file holds, so the
    // loop below can step 3 bytes per pixel.
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "screenshot-check: cannot read %s: %s\n", argv[1],
                     stbi_failure_reason());
        return 1;
    }
    const long count = static_cast<long>(width) * height;
    std::vector<Wanted> wanted(static_cast<std::size_t>(argc - 2));
    for (int i = 2; i < argc; ++i) {
        if (!ParseWanted(argv[i], wanted[static_cast<std::size_t>(i - 2)])) {
            std::fprintf(stderr, "screenshot-check: '%s' is not RRGGBB:PERCENT\n", argv[i]);
            return 2;
        }
    }
    std::vector<long> hits(wanted.size(), 0);
    double sum = 0, sumSquares = 0;
    for (long p = 0; p < count; ++p) {
        const unsigned char* pixel = pixels + p * 3;
        const double luma = 0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2];
        sum += luma;
        sumSquares += luma * luma;
        // A pixel counts for every colour it is near, so the shares may add up to more than 100%.
        for (std::size_t w = 0; w < wanted.size(); ++w) {
            hits[w] += Near(pixel, wanted[w]);
        }
    }
    stbi_image_free(pixels);
    const double mean = sum / count;
    // Rounding can make the variance of a flat picture slightly negative. Its root would be NaN,
    // which is not below 4.0, and the blank check would miss it.
    const double deviation = std::sqrt(std::max(0.0, sumSquares / count - mean * mean));
    bool ok = true;
    std::printf("%s: %dx%d, brightness %.0f, spread %.1f\n", argv[1], width, height, mean,
                deviation);
    if (deviation < 4.0) {
        std::printf("  blank: the picture hardly varies\n");
        ok = false;
    }
    // Each colour is reported even after a failure, so one run shows everything that is missing.
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        const double share = 100.0 * hits[w] / count;
        const bool found = share >= wanted[w].percent;
        std::printf("  colour %02x%02x%02x: %.2f%% of pixels (want %.2f%%) %s\n", wanted[w].r,
                    wanted[w].g, wanted[w].b, share, wanted[w].percent, found ? "ok" : "MISSING");
        ok = ok && found;
    }
    return ok ? 0 : 1;
}
