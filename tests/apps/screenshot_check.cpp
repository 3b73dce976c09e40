// Checks the demo screenshot: the window's size, sky at the top, grass at the bottom, the cream
// language panel on the right. Colours are compared with a tolerance, never byte for byte.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/image_io.h"

namespace {

struct Expect {
    const char* what;
    int x, y;  // from the top-left corner
    int r, g, b;
    int tolerance;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE.png\n");
        return 2;
    }
    engine::ImageData image;
    std::string error;
    if (!engine::ReadPng(argv[1], image, error)) {
        std::fprintf(stderr, "screenshot_check: %s\n", error.c_str());
        return 1;
    }
    if (image.width != 1280 || image.height != 720) {
        std::fprintf(stderr, "screenshot_check: %dx%d, expected 1280x720\n", image.width, image.height);
        return 1;
    }
    const Expect expects[] = {
        {"sky", 640, 10, 94, 159, 242, 40},
        {"grass", 640, 700, 149, 232, 102, 40},
        {"language panel", 1040, 640, 255, 244, 224, 30},
    };
    int failures = 0;
    for (const Expect& e : expects) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(e.y) * static_cast<size_t>(image.width) + static_cast<size_t>(e.x)) * 4];
        int dr = std::abs(p[0] - e.r), dg = std::abs(p[1] - e.g), db = std::abs(p[2] - e.b);
        if (dr > e.tolerance || dg > e.tolerance || db > e.tolerance) {
            std::fprintf(stderr, "screenshot_check: %s at (%d, %d) is (%d, %d, %d), expected about (%d, %d, %d)\n",
                         e.what, e.x, e.y, p[0], p[1], p[2], e.r, e.g, e.b);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
