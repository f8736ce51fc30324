// Screen capture to a PNG file. Headless, the screen is the debug picture of
// the main camera; with drawing switched off it is a blank picture of the
// screen size.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class ScreenCapture {
public:
    // Written at once. A relative path is taken from the application's data
    // folder and may not climb out of it; a path that cannot be written logs.
    static bool CaptureScreenshot(const std::string& path, int superSize = 1);
    // The screen as a new uploaded texture (RGBA32); none when there is no screen.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
    // On by default; off, captures are blank (opaque black).
    static void SetDrawDebugFrame(bool draw);
    static bool drawDebugFrame();
};

}  // namespace engine
