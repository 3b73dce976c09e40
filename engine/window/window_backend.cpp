/*
 * Connects the main loop to an SDL window: SDL events become queued engine input, and finished
 * frames are swapped and paced. PumpEvents starts a frame by draining SDL's queue through
 * HandleEvent, the world draws afterwards, and Present shows the result and waits out the frame.
 * Positions leave here in drawable pixels with the origin at the bottom left, whatever device they
 * came from. Two sets of state last between frames: the map from SDL fingers to pointer ids, and
 * the clock values behind frame time, pacing and the fps report.
 */
#include "engine/window/window_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/app/command_line.h"
#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/text_input.h"
#include "engine/window/key_map.h"

namespace engine {

namespace {

// Hands ownership over to the base type. When Create fails, b is null, so the result is null too
// and error keeps the reason.
std::unique_ptr<AppBackend> MakeWindowBackend(const CommandLine& cmd, std::string& error) {
    auto b = WindowBackend::Create(WindowBackend::OptionsFrom(cmd), error);
    return std::unique_ptr<AppBackend>(b.release());
}

// The comma expression runs the registration during static initialisation; the value true only
// gives the constant something to hold.
const bool kFactory = (SetWindowBackendFactory(&MakeWindowBackend), true);

}  // namespace

WindowBackendOptions WindowBackend::OptionsFrom(const CommandLine& cmd) {
    const Settings& s = Settings::Get();
    WindowBackendOptions o;
    if (cmd.portrait) {
        // A phone held upright, small enough for a laptop screen.
        o.window.width = s.Int("portraitWidth", 405);
        o.window.height = s.Int("portraitHeight", 720);
    } else {
        o.window.width = s.Int("windowWidth", 1280);
        o.window.height = s.Int("windowHeight", 720);
    }
    // A size on the command line wins over the settings, in portrait as well, but only when both
    // numbers are above zero.
    if (cmd.windowWidth > 0 && cmd.windowHeight > 0) {
        o.window.width = cmd.windowWidth;
        o.window.height = cmd.windowHeight;
    }
    o.window.fullscreen = cmd.fullscreen;
    o.window.vsync = s.Bool("vsync", true);
    o.printFps = cmd.printFps;
    // A frame rate becomes a frame length: 50 gives 0.02 seconds. Without the option the length
    // stays 0, which means real time.
    if (cmd.fixedFpsGiven) o.fixedFrameTime = 1.0 / cmd.fixedFps;
    return o;
}

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowBackendOptions& options,
                                                     std::string& error) {
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->window_ = GlWindow::Create(options.window, error);
    if (!b->window_) return nullptr;
    // Touches arrive as touches only; the mouse is the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    b->window_->Activate();
    b->printFps_ = options.printFps;
    b->fixedFrameTime_ = options.fixedFrameTime;
    // Both clocks start on the same tick, so the first FrameDelta covers the time since this
    // point.
    b->start_ = b->last_ = SDL_GetPerformanceCounter();
    // SDL may begin with text input switched on. Stopping it makes SDL agree with textInputOn_,
    // which starts false and is what PumpEvents compares against.
    SDL_StopTextInput();
    Screen::ReportFullScreen(b->window_->fullscreen());
    WindowBackend* raw = b.get();
    // The handler keeps a plain pointer to this object, so it must be removed before the object
    // dies. Requests for the state the window is already in do nothing.
    Screen::SetFullScreenHandler([raw](bool on) {
        if (raw->fullscreen() != on) raw->ToggleFullscreen();
    });
    int dw = 0, dh = 0;
    b->window_->DrawableSize(dw, dh);
    Log::Info(Str("window: ", dw, "x", dh, ", ", b->window_->device().versionString(), " (",
                  b->window_->device().rendererString(), ")"));
    return b;
}

WindowBackend::~WindowBackend() {
    // Runs before window_ is destroyed, so no full screen request can reach a dead window.
    Screen::SetFullScreenHandler(nullptr);
}

// The ticks are subtracted as integers before the conversion, which keeps precision when the
// counter is large.
double WindowBackend::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

Vector2 WindowBackend::WindowSize() const {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void WindowBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    Screen::SetSize(w, h);
}

// Scales each axis by itself and flips y before scaling, since the height is in points. In an 800
// x 600 window with a 1600 x 1200 drawable, (100, 50) becomes (200, 1100). A window size of zero
// uses scale 1 instead of dividing by zero.
Vector2 WindowBackend::ToPixels(float x, float y) const {
    // Window points (origin top left) to drawable pixels (origin bottom left).
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_->WindowSize(ww, wh);
    window_->DrawableSize(dw, dh);
    float sx = ww > 0 ? static_cast<float>(dw) / ww : 1, sy = wh > 0 ? static_cast<float>(dh) / wh : 1;
    return {x * sx, (static_cast<float>(wh) - y) * sy};
}

// Ids are reused lowest first: with pointers 0 and 1 held, lifting 0 makes the next new finger 0
// again while the other stays 1. Without create, an unknown finger gives -1, so a move or lift
// with no press before it is dropped.
int WindowBackend::PointerFor(int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The first free pointer id: the first finger is pointer 0, like the mouse.
    int id = 0;
    for (;; ++id) {
        bool used = false;
        for (auto& [f, p] : fingers_) used = used || p == id;
        if (!used) break;
    }
    fingers_[finger] = id;
    return id;
}

// The state is read back after the request, so Screen hears what the window really did even when
// the switch failed. The drawable may have changed too, so its size is sent again.
void WindowBackend::ToggleFullscreen() {
    window_->SetFullscreen(!window_->fullscreen());
    Screen::ReportFullScreen(window_->fullscreen());
    UpdateScreenSize();
}

bool WindowBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    return false;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Input::QueueFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Input::QueueFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    Input::QueuePause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Resume is queued only after a minimise, so maximising an ordinary window
                    // does not send the game a resume without a pause.
                    if (minimized_) {
                        minimized_ = false;
                        Input::QueuePause(false);
                    }
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Input::QueuePause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Input::QueuePause(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode sym = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Key repeats are left out, otherwise holding the key would flip full screen back and
            // forth. F11 carries on below and still reaches the game.
            if (down && !e.key.repeat &&
                (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))) {
                ToggleFullscreen();
                if (sym != SDLK_F11) break;  // Alt+Enter is the window's, not the game's
            }
            // The game gets one down for each press, however long the key is held.
            if (e.key.repeat) break;
            KeyCode k = KeyFromSdl(sym);
            if (k != KeyCode::None) Input::QueueKey(k, down);
            break;
        }
        case SDL_TEXTINPUT:
            TextInput::Queue(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes up from touches are dropped, because the same touch also
            // arrives as a finger event and would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueuePointer(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                PointerAction::Move, 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The left button acts as pointer 0, the id the mouse moves with. The right and middle
            // buttons go separately as mouse buttons 1 and 2.
            if (e.button.button == SDL_BUTTON_LEFT) {
                Input::QueuePointer(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                    down ? PointerAction::Down : PointerAction::Up, 0);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                Input::QueueMouseButton(1, down);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                Input::QueueMouseButton(2, down);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int dw = 0, dh = 0;
            window_->DrawableSize(dw, dh);
            // SDL gives finger positions as fractions from the top left. On a 1000 x 500 drawable,
            // (0.25, 0.2) becomes (250, 400).
            Vector2 p{e.tfinger.x * dw, (1.0f - e.tfinger.y) * dh};
            int id = PointerFor(static_cast<int64_t>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                              : e.type == SDL_FINGERUP ? PointerAction::Up
                                                       : PointerAction::Move;
            Input::QueuePointer(p, a, id);
            // Forgotten only after the lift is queued, so the lift carries the finger's id and the
            // id is free for the next press.
            if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<int64_t>(e.tfinger.fingerId));
            break;
        }
        default:
            break;
    }
    return true;
}

bool WindowBackend::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A quit ends the pump at once and leaves later events in SDL's queue.
        if (!HandleEvent(e)) return false;
    }
    // Text entry (and an on-screen keyboard where there is one) only while a field wants it.
    if (TextInput::wanted() != textInputOn_) {
        textInputOn_ = TextInput::wanted();
        if (textInputOn_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    drawnSincePresent_ = true;  // the world draws after this, before Present
    return !quit_;
}

double WindowBackend::FrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Moves on even with a fixed frame time, so last_ always marks the latest call.
    last_ = now;
    return fixedFrameTime_ > 0 ? fixedFrameTime_ : dt;
}

// The swap comes first, so its own wait for vsync counts as part of the frame. A fixed frame time
// turns the pacing off and frames run as fast as they can.
void WindowBackend::Present(int targetFrameRate) {
    window_->Swap();
    drawnSincePresent_ = false;
    double now = Now();
    if (targetFrameRate > 0 && fixedFrameTime_ <= 0) {
        // Waits out the rest of the frame; a late frame starts the next one at once.
        const double frame = 1.0 / targetFrameRate;
        if (nextFrameAt_ <= 0 || now - nextFrameAt_ > frame) nextFrameAt_ = now;
        // The deadline grows from the previous deadline, not from now, so small sleep errors do
        // not add up. At 50 frames per second, with the last deadline at 1.000 and now at 1.005,
        // the next is 1.020 and the sleep about 15 ms.
        nextFrameAt_ += frame;
        double wait = nextFrameAt_ - Now();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    if (printFps_) ReportFps(Now());
}

// Collects one time stamp per frame and prints about once a second, the first time a second after
// the first frame.
void WindowBackend::ReportFps(double now) {
    fpsWindow_.push_back(now);
    if (fpsReportAt_ <= 0) fpsReportAt_ = now + 1;
    if (now < fpsReportAt_) return;
    std::vector<double> gaps;
    for (size_t i = 1; i < fpsWindow_.size(); ++i) gaps.push_back(fpsWindow_[i] - fpsWindow_[i - 1]);
    // There is one gap fewer than there are stamps: 61 stamps over one second give 60 fps. A
    // single stamp gives 0 and avoids dividing by zero.
    double fps =
        fpsWindow_.size() > 1 ? (fpsWindow_.size() - 1) / (fpsWindow_.back() - fpsWindow_.front()) : 0;
    double median = 0;
    if (!gaps.empty()) {
        // Only the middle element needs its sorted place. Gaps of 16, 40, 17 and 18 ms give index
        // 2 and so 18 ms, which one slow frame barely moves.
        std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
        median = gaps[gaps.size() / 2];
    }
    std::printf("fps: %.1f (median frame %.2f ms)\n", fps, median * 1000);
    std::fflush(stdout);
    // The newest stamp stays as the start of the next period, so the gap across the report is not
    // lost.
    fpsWindow_.erase(fpsWindow_.begin(), fpsWindow_.end() - 1);
    fpsReportAt_ = now + 1;
}

bool WindowBackend::Screenshot(const std::string& path) {
    // After Present the back buffer holds nothing reliable: draw the world again.
    if (!drawnSincePresent_) {
        // With no current render module the redraw is skipped and the capture still goes ahead.
        if (RenderModule* r = RenderModule::Current()) r->RenderNow();
    }
    return ScreenCapture::CaptureScreenshot(path);
}

}  // namespace engine
