/*
 * Reads the active device's back buffer at the current Screen size and can save it as a PNG.
 * Pending drawing is flushed before the read so that the picture includes it.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/log.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"

namespace engine {

bool ScreenCapture::CaptureBackBuffer(ImageData& out, std::string& error) {
    RenderDevice& device = Graphics::device();
    device.Flush();
    out.width = Screen::width();
    out.height = Screen::height();
    if (!device.ReadPixels(0, 0, out.width, out.height, out.rgba)) {
        error = Str("the ", device.Name(), " back end cannot read the back buffer");
        return false;
    }
    return true;
}

bool ScreenCapture::CaptureScreenshot(const std::string& file) {
    ImageData img;
    std::string error;
    // A failed capture skips the write; either failure leaves its reason in error for the log.
    if (!CaptureBackBuffer(img, error) || !WritePng(file, img, true, error)) {
        Log::Error(Str("screenshot ", file, ": ", error));
        return false;
    }
    Log::Info(Str("screenshot: wrote ", file, " (", img.width, "x", img.height, ")"));
    return true;
}

}  // namespace engine
