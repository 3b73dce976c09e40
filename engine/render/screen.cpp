/*
 * Keeps the process-wide screen size, full-screen state and active device. Callers of
 * Graphics::device() get the null device until SetDevice supplies one, which stays owned by
 * whoever set it.
 */
#include "engine/render/screen.h"

#include <new>

#include "engine/render/null_device.h"
#include "engine/render/render_device.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    std::function<void(bool)> handler;
};
// Built on first use, so static initialisers elsewhere can call Screen.
ScreenState& S() {
    static ScreenState s;
    return s;
}

uint32_t g_nextSerial = 1;
RenderDevice* g_device = nullptr;
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
// Each side is checked alone: (0, 600) changes just the height.
void Screen::SetSize(int width, int height) {
    if (width > 0) S().width = width;
    if (height > 0) S().height = height;
}
bool Screen::fullScreen() {
    return S().fullScreen;
}
// With a handler set, the flag is not touched here; it changes when the back end calls
// ReportFullScreen, so fullScreen() may still give the old state.
void Screen::SetFullScreen(bool on) {
    if (S().handler)
        S().handler(on);
    else
        S().fullScreen = on;
}
void Screen::SetFullScreenHandler(std::function<void(bool)> handler) {
    S().handler = std::move(handler);
}
void Screen::ReportFullScreen(bool on) {
    S().fullScreen = on;
}

RenderDevice::RenderDevice() : serial_(g_nextSerial++) {}

RenderDevice& Graphics::nullDevice() {
    // Never destroyed: textures and meshes held by other statics release themselves through it
    // at exit, whatever the order of destruction.
    alignas(NullRenderDevice) static unsigned char storage[sizeof(NullRenderDevice)];
    static NullRenderDevice* device = new (storage) NullRenderDevice();
    return *device;
}
RenderDevice& Graphics::device() {
    return g_device ? *g_device : nullDevice();
}
bool Graphics::hasDevice() {
    return g_device != nullptr;
}
void Graphics::SetDevice(RenderDevice* device) {
    g_device = device;
}

}  // namespace engine
