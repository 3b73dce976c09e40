/*
 * Builds an SDL window, a GL context on it and a render device on that context, and takes them
 * down in the opposite order. Create either returns all three working or gives back null with a
 * reason, leaning on the destructor to undo whatever was half made. Activate then has to run
 * before drawing, because it hands the device to Graphics and the pixel size to Screen. The
 * remaining methods are thin calls on the finished window.
 */
#include "engine/window/gl_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"

namespace engine {

void GlWindow::PreferOffscreenWithoutDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset. The final 0 keeps an SDL_VIDEODRIVER that is already set,
    // and the call only helps before SDL's video system is opened, which is when SDL reads it.
    if ((!display || !*display) && (!wayland || !*wayland)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

std::unique_ptr<GlWindow> GlWindow::Create(const WindowOptions& o, std::string& error) {
    std::unique_ptr<GlWindow> w(new GlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = Str("SDL cannot open the video system: ", SDL_GetError(),
                    " (without a display, set SDL_VIDEODRIVER=offscreen, or run with --headless)");
        return nullptr;
    }
    // Set as soon as SDL is up, so each later return of null still balances the init through the
    // destructor.
    w->ownsVideo_ = true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    struct Profile {
        int mask, major, minor;
    };
    const Profile profiles[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    std::string why;
    // GL attributes apply when a window is created, so each profile needs a new window as well as
    // a new context. Only the last failure stays in why.
    for (const Profile& p : profiles) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.mask);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      o.width, o.height, flags);
        if (!w->window_) {
            why = Str("the window cannot be made: ", SDL_GetError());
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (!w->context_) {
            why = Str("no OpenGL ", p.major, ".", p.minor, " context: ", SDL_GetError());
            SDL_DestroyWindow(w->window_);
            w->window_ = nullptr;
            continue;
        }
        std::string devError;
        // Creating the context also made it current, which the GL functions looked up here depend
        // on.
        w->device_ = GlRenderDevice::Create(reinterpret_cast<GlProcLoader>(SDL_GL_GetProcAddress), devError);
        if (w->device_) break;
        why = devError;
        SDL_GL_DeleteContext(w->context_);
        w->context_ = nullptr;
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->device_) {
        error = Str("OpenGL 3.3 is not available (", why, ")");
        return nullptr;
    }
    // A driver may refuse vsync; the window is then kept, with swaps that do not wait.
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

GlWindow::~GlWindow() {
    // Graphics is cleared only if it still uses this device, so closing one window leaves
    // another's device active. The device then goes while its context still exists.
    if (device_ && &Graphics::device() == device_.get()) Graphics::SetDevice(nullptr);
    device_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlWindow::Activate() {
    SDL_GL_MakeCurrent(window_, context_);
    Graphics::SetDevice(device_.get());
    int w = 0, h = 0;
    DrawableSize(w, h);
    Screen::SetSize(w, h);
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}
void GlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}
void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool GlWindow::fullscreen() const {
    // The desktop full screen flag includes the bit of plain full screen, so either kind gives
    // true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GlWindow::SetFullscreen(bool on) {
    // A failure is only logged, so callers must read fullscreen() again to learn the real state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(Str("window: full screen cannot be ", on ? "entered" : "left", ": ", SDL_GetError()));
}

}  // namespace engine
