#pragma once
// An SDL2 window with an OpenGL context and the GL render device on it: OpenGL 3.3 core, or
// OpenGL ES 3.0 when the driver offers no desktop context. With SDL's "offscreen" video driver
// (SDL_VIDEODRIVER=offscreen) it needs no display: SDL renders through EGL on Mesa's software
// rasteriser, which is how the tests, the benchmarks and CI draw. Used by the window back end and
// by tests and tools that need real pixels. Dependencies: SDL2, engine_render.

#include <memory>
#include <string>

#include "engine/render/gl_device.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Thundrove Brawlix";
    bool hidden = false;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

class GlWindow {
public:
    // nullptr with the reason when SDL, the window or a 3.3 context cannot be made.
    static std::unique_ptr<GlWindow> Create(const WindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    GlRenderDevice& device() { return *device_; }
    // Makes this window's device the active one and the screen its drawable's size.
    void Activate();
    // The drawable's size in pixels (the screen size).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void Swap();
    bool fullscreen() const;
    void SetFullscreen(bool on);

    // Tests and tools without a display: use the offscreen driver unless one was chosen.
    static void PreferOffscreenWithoutDisplay();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderDevice> device_;
    bool ownsVideo_ = false;
};

}  // namespace engine
