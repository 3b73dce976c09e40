// Checks a screenshot at known pixels: the window's size and the colours of what must show there.
// Colours are compared with a tolerance, never byte for byte.
//   screenshot_check FILE.png
//   [demo|menu|hud|pause|gameover|complete|run|map|settings|store|menu-portrait|hud-portrait]
// demo: sky at the top, grass at the bottom, the cream language panel on the right. menu: the
// green Play button and the cream balance box. hud: the blue pause button and the cream level
// panel of a run. pause: the pause window's cream face and its green Continue button over the
// dimmed run. gameover: the game-over window's cream face and its green Claim button. complete: the
// level-complete window's cream face and its green Claim button. run: a run just after the herd's
// first jump: the leader in the air, the platform, a hill of the scrolling background, the dust
// puff left at the take-off and the leader's shadow on the platform. map: the level map opened
// at level 25, on its second page, level 21 open and the current level's gold marker. settings:
// the options window's cream face, a blue switch, the blue Language and the green OK buttons
// over the menu dimmed by the shade. store: the animal store opened at level 3: its cream face,
// the green Farm tab, the herd panel with the grey leader's model in it, the skunk's dark model on
// its card and an orange price tag. The
// portrait kinds (a 405x720 phone-shaped window) check that nothing is cut off: the title has
// sky on both sides and ink near both ends, the corner boxes, the pause button and the Play
// button show whole.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/render/image_io.h"

namespace {

struct Expect {
    const char* what;
    int x, y;  // from the top-left corner
    int r, g, b;
    int tolerance;
};

struct Kind {
    int width = 1280, height = 720;
    std::vector<Expect> expects;
};

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, Kind> kinds = {
        {"demo",
         {1280,
          720,
          {{"sky", 640, 10, 94, 159, 242, 40},
           {"grass", 640, 700, 149, 232, 102, 40},
           {"language panel", 1040, 640, 255, 244, 224, 30}}}},
        {"menu",
         {1280,
          720,
          {{"Play button", 560, 610, 60, 180, 80, 30}, {"balance box", 1225, 85, 255, 244, 224, 30}}}},
        {"hud",
         {1280,
          720,
          {{"pause button", 1190, 190, 60, 140, 255, 30}, {"level panel", 200, 32, 255, 244, 224, 30}}}},
        {"pause",
         {1280,
          720,
          {{"pause window", 420, 240, 255, 244, 224, 30}, {"Continue button", 520, 300, 60, 180, 80, 30}}}},
        {"gameover",
         {1280, 720, {{"window", 400, 200, 255, 244, 224, 30}, {"Claim button", 560, 455, 60, 180, 80, 30}}}},
        {"complete",
         {1280, 720, {{"window", 400, 200, 255, 244, 224, 30}, {"Claim button", 700, 620, 60, 180, 80, 30}}}},
        {"run",
         {1280,
          720,
          {{"leader", 320, 470, 225, 223, 227, 25},
           {"platform", 700, 650, 147, 100, 60, 25},
           {"background hill", 250, 400, 215, 255, 143, 25},
           {"jump puff", 255, 670, 206, 188, 164, 25},
           {"leader's shadow on the platform", 320, 688, 97, 65, 37, 20}}}},
        {"map",
         {1280,
          720,
          {{"map window", 300, 200, 255, 244, 224, 30},
           {"the map", 640, 250, 207, 232, 184, 30},
           {"level 21", 130, 290, 60, 140, 255, 30},
           {"current level's marker", 993, 300, 255, 210, 60, 30}}}},
        {"settings",
         {1280,
          720,
          {{"settings window", 400, 500, 255, 244, 224, 30},
           {"Music switch", 420, 215, 60, 140, 255, 30},
           {"Language button", 520, 340, 60, 140, 255, 30},
           {"OK button", 600, 600, 60, 180, 80, 30},
           {"the Options button dimmed by the shade", 40, 160, 129, 91, 34, 20}}}},
        {"store",
         {1280,
          720,
          {{"store window", 60, 300, 255, 244, 224, 30},
           {"Farm tab", 250, 375, 60, 180, 80, 30},
           {"herd panel", 700, 130, 232, 217, 190, 20},
           {"the leader's model in the herd panel", 470, 210, 150, 150, 159, 30},
           {"the skunk's model on its card", 530, 530, 56, 54, 65, 40},
           {"a price tag", 170, 620, 255, 180, 60, 30}}}},
        {"menu-portrait",
         {405,
          720,
          {{"sky left of the title", 3, 155, 143, 211, 255, 30},
           {"sky right of the title", 401, 155, 143, 211, 255, 30},
           {"title's first letter", 36, 155, 58, 46, 40, 60},
           {"gem box", 60, 35, 255, 244, 224, 30},
           {"balance box", 380, 22, 255, 244, 224, 30},
           {"Play button", 150, 660, 60, 180, 80, 30}}}},
        {"hud-portrait",
         {405,
          720,
          {{"pause button", 364, 96, 60, 140, 255, 30},
           {"level panel", 100, 32, 255, 244, 224, 30},
           {"balance box", 360, 20, 255, 244, 224, 30},
           {"third gem slot", 170, 113, 182, 226, 255, 15}}}},
    };
    const std::string kind = argc >= 3 ? argv[2] : "demo";
    if (argc < 2 || argc > 3 || !kinds.count(kind)) {
        std::fprintf(stderr,
                     "usage: screenshot_check FILE.png "
                     "[demo|menu|hud|pause|gameover|complete|run|map|settings|menu-portrait|hud-portrait]\n");
        return 2;
    }
    engine::ImageData image;
    std::string error;
    if (!engine::ReadPng(argv[1], image, error)) {
        std::fprintf(stderr, "screenshot_check: %s\n", error.c_str());
        return 1;
    }
    const Kind& want = kinds.at(kind);
    if (image.width != want.width || image.height != want.height) {
        std::fprintf(stderr, "screenshot_check: %dx%d, expected %dx%d\n", image.width, image.height,
                     want.width, want.height);
        return 1;
    }
    const std::vector<Expect>& expects = want.expects;
    int failures = 0;
    for (const Expect& e : expects) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(e.y) * static_cast<size_t>(image.width) +
                                        static_cast<size_t>(e.x)) *
                                       4];
        int dr = std::abs(p[0] - e.r), dg = std::abs(p[1] - e.g), db = std::abs(p[2] - e.b);
        if (dr > e.tolerance || dg > e.tolerance || db > e.tolerance) {
            std::fprintf(stderr,
                         "screenshot_check: %s at (%d, %d) is (%d, %d, %d), expected about (%d, %d, %d)\n",
                         e.what, e.x, e.y, p[0], p[1], p[2], e.r, e.g, e.b);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
