#pragma once
// What the main loop needs of a back end: events in, frames out, a clock. Two back ends: the
// SDL window (engine/window) and headless (here).

#include <memory>
#include <string>

namespace engine {

struct CommandLine;

class AppBackend {
public:
    virtual ~AppBackend() = default;
    virtual const char* Name() const = 0;
    // Reads window and device events into the input model; false once the user closed the window.
    virtual bool PumpEvents() = 0;
    // Seconds since the previous call (the headless back end answers its fixed frame time).
    virtual double FrameDelta() = 0;
    // Shows the frame (after the world drew it) and waits for the target frame rate.
    virtual void Present(int targetFrameRate) {}
    // Writes the last frame as a PNG; false when the back end cannot.
    virtual bool Screenshot(const std::string& path) { return false; }
};

class HeadlessBackend : public AppBackend {
public:
    explicit HeadlessBackend(int fps) : delta_(1.0 / fps) {}
    const char* Name() const override { return "headless"; }
    bool PumpEvents() override { return true; }
    double FrameDelta() override { return delta_; }

private:
    double delta_;
};

// Set by the window area when it is linked in: makes the window back end for a command line.
using WindowBackendFactory = std::unique_ptr<AppBackend> (*)(const CommandLine&, std::string& error);
void SetWindowBackendFactory(WindowBackendFactory factory);
WindowBackendFactory GetWindowBackendFactory();

}  // namespace engine
