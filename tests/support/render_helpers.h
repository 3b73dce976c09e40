#pragma once
// Off-screen drawing for render, interface and window tests: one hidden window with an OpenGL
// context for the whole test program (SDL's offscreen driver when there is no display), made
// active for the scope of a test. Header-only; the test program links engine_window.
//
//   TEST(Render, Something) {
//       TB_REQUIRE_GL(gl, 320, 240);   // skips, with the reason, when no context can be made
//       ... draw ...
//       Color32 c = gl.Pixel(10, 20);
//   }

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/window/gl_window.h"

#include <SDL2/SDL.h>

namespace engine::testing {

class GlScope {
public:
    GlScope(int width, int height) {
        savedW_ = Screen::width();
        savedH_ = Screen::height();
        window_ = Shared(width, height, why_);
        if (window_) {
            window_->Activate();
            Screen::SetSize(width, height);
        }
    }
    ~GlScope() {
        Graphics::SetDevice(nullptr);
        Screen::SetSize(savedW_, savedH_);
    }
    explicit operator bool() const { return window_ != nullptr; }
    const std::string& why() const { return why_; }
    GlWindow& window() { return *window_; }
    RenderDevice& device() { return window_->device(); }

    // A back-buffer pixel, origin bottom left.
    Color32 Pixel(int x, int y) {
        std::vector<uint8_t> rgba;
        if (!device().ReadPixels(x, y, 1, 1, rgba)) return {};
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    // The whole screen, rows top first.
    std::vector<uint8_t> Pixels() {
        std::vector<uint8_t> rgba;
        device().ReadPixels(0, 0, Screen::width(), Screen::height(), rgba);
        return rgba;
    }

private:
    static GlWindow* Shared(int width, int height, std::string& why) {
        // Kept for the whole program and never closed: closing the last GL window unloads the
        // driver, and a leak checker then reports the driver's own allocations as leaks.
        static GlWindow* window = nullptr;
        static std::string error;
        static int w = 0, h = 0;
        if (window && (w != width || h != height)) {
            int dw = 0, dh = 0;
            SDL_SetWindowSize(window->window(), width, height);
            window->DrawableSize(dw, dh);
            if (dw == width && dh == height) w = width, h = height;
        }
        if (!window && error.empty()) {
            GlWindow::PreferOffscreenWithoutDisplay();
            WindowOptions o;
            o.width = width;
            o.height = height;
            o.hidden = true;
            o.resizable = false;
            o.vsync = false;
            window = GlWindow::Create(o, error).release();
            w = width;
            h = height;
        }
        why = error;
        if (window && (w != width || h != height)) why = "the shared test window cannot be resized";
        return window && w == width && h == height ? window : nullptr;
    }

public:
    // Loads the GL driver for the rest of the program (see Shared), for tests that make windows
    // of their own.
    static void KeepDriverLoaded() {
        std::string why;
        Shared(64, 64, why);
    }

private:
    GlWindow* window_ = nullptr;
    std::string why_;
    int savedW_ = 0, savedH_ = 0;
};

inline bool Near(Color32 got, Color want, int tolerance = 12) {
    Color32 w = Color32::From(want);
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    return d(got.r, w.r) <= tolerance && d(got.g, w.g) <= tolerance && d(got.b, w.b) <= tolerance;
}

inline std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace engine::testing

#define TB_REQUIRE_GL(name, width, height)          \
    ::engine::testing::GlScope name(width, height); \
    if (!name) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << name.why()
