#pragma once
// Screen captures: the back buffer as it stands (after the frame was drawn, before it is shown),
// as pixels or as a PNG file of the screen's size. With the null back end the picture is the last
// clear colour.

#include <string>

#include "engine/render/image_io.h"

namespace engine {

class ScreenCapture {
public:
    static bool CaptureBackBuffer(ImageData& out, std::string& error);
    // Writes an opaque PNG; false (logged) when it cannot.
    static bool CaptureScreenshot(const std::string& file);
};

}  // namespace engine
