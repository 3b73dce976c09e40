#pragma once
// The OpenGL window a drawing benchmark draws into: SDL's offscreen driver when there is no
// display, no vsync. Null (and the benchmark marked skipped) when no context can be made.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/window/gl_window.h"

namespace bench {

inline std::unique_ptr<engine::GlWindow> OpenWindow(benchmark::State& state, bool hidden = true) {
    engine::GlWindow::PreferOffscreenWithoutDisplay();
    engine::WindowOptions o;
    o.hidden = hidden;
    o.vsync = false;
    std::string error;
    auto window = engine::GlWindow::Create(o, error);
    if (!window)
        state.SkipWithError(("no OpenGL context: " + error).c_str());
    else
        window->Activate();
    return window;
}

}  // namespace bench
