#pragma once
// The SDL2 window back end of the main loop (engine/app's AppBackend): a resizable window
// (default 1280 x 720; --portrait gives a phone-shaped one), F11 and Alt+Enter toggle full
// screen, vsync and the target frame rate, keyboard / mouse / touch / focus / pause mapped onto
// engine::Input (Escape and the phone back key are the back key), typed text to the interface,
// closing the window quits. Linking engine_window registers it with the main loop
// (SetWindowBackendFactory). Works with SDL_VIDEODRIVER=offscreen and no display.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/backend.h"
#include "engine/core/math.h"
#include "engine/window/gl_window.h"

union SDL_Event;

namespace engine {

struct CommandLine;

struct WindowBackendOptions {
    WindowOptions window;
    bool printFps = false;
    // When above 0: every frame is this long in game time and frames are not paced.
    double fixedFrameTime = 0;
};

class WindowBackend : public AppBackend {
public:
    // The options from the command line and the settings file (windowWidth, windowHeight,
    // portraitWidth, portraitHeight, vsync).
    static WindowBackendOptions OptionsFrom(const CommandLine& cmd);
    static std::unique_ptr<WindowBackend> Create(const WindowBackendOptions& options, std::string& error);
    ~WindowBackend() override;

    const char* Name() const override { return "window"; }
    bool PumpEvents() override;
    double FrameDelta() override;
    void Present(int targetFrameRate) override;
    // Writes the frame as a PNG of the window's size: the frame just drawn when called before
    // Present, otherwise the world is drawn again first.
    bool Screenshot(const std::string& path) override;

    // One SDL event (PumpEvents uses it; tests feed events through it). False for a quit.
    bool HandleEvent(const SDL_Event& e);
    bool quitRequested() const { return quit_; }
    void ToggleFullscreen();
    bool fullscreen() const { return window_->fullscreen(); }
    Vector2 WindowSize() const;
    GlWindow& window() { return *window_; }
    // Seconds since the back end started (the real clock).
    double Now() const;

private:
    WindowBackend() = default;
    void UpdateScreenSize();
    Vector2 ToPixels(float x, float y) const;
    int PointerFor(int64_t finger, bool create);
    void ReportFps(double frameSeconds);

    std::unique_ptr<GlWindow> window_;
    bool quit_ = false;
    bool minimized_ = false;
    bool textInputOn_ = false;
    bool printFps_ = false;
    double fixedFrameTime_ = 0;
    bool drawnSincePresent_ = false;
    uint64_t start_ = 0;
    uint64_t last_ = 0;
    double nextFrameAt_ = 0;
    std::map<int64_t, int> fingers_;
    std::vector<double> fpsWindow_;
    double fpsReportAt_ = 0;
};

}  // namespace engine
