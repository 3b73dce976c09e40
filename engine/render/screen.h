#pragma once
// The screen the game draws to: its size in pixels (the window's drawable, or the configured
// size when headless) and the full-screen wish, which the window back end carries out.

#include <functional>

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Back ends and tests.
    static void SetSize(int width, int height);

    static bool fullScreen();
    // Asks the window back end (when there is one) to switch.
    static void SetFullScreen(bool on);
    // The window back end: carries out SetFullScreen, and reports the state it is in.
    static void SetFullScreenHandler(std::function<void(bool)> handler);
    static void ReportFullScreen(bool on);
};

}  // namespace engine
