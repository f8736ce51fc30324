/*
 * Turns the current screen into a DebugFrame and hands it out as a PNG file or a texture. Both
 * captures go through ScreenFrame, which reports failure as a frame of width 0, so callers must
 * test the width before using the pixels.
 */
#include "engine/render/ScreenCapture.h"

#include <filesystem>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/data/AppPaths.h"
#include "engine/log/Log.h"
#include "engine/render/DebugPicture.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Shared by the whole process, so switching it affects every later capture.
bool g_drawDebugFrame = true;

DebugFrame ScreenFrame() {
    if (!Engine::HasCurrent()) {
        LogError("ScreenCapture: no engine");
        return {};
    }
    if (g_drawDebugFrame) return RenderDebugFrame();
    int w = Screen::width(), h = Screen::height();
    // The blank frame is allocated from the screen size, so the size is checked first.
    if (w > Texture2D::kMaxSize || h > Texture2D::kMaxSize) {
        LogError("ScreenCapture: screen size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range");
        return {};
    }
    return DebugFrame(w, h, Color::Black());
}

// Empty when refused.
std::string ResolvePath(const std::string& path) {
    // A zero byte would end the name early once it reaches a C file call.
    if (path.empty() || path.find('\0') != std::string::npos) return {};
    fs::path p(path);
    if (p.is_absolute()) return path;
    // Compares whole path parts: "a/../b.png" is refused, while "a..b.png" is an ordinary name.
    for (const auto& part : p)
        if (part == "..") return {};
    return (fs::path(AppPaths::Get().DataPath()) / p).string();
}

}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    // Another super size is only a warning; the capture goes on at normal size.
    if (superSize != 1) LogWarning("ScreenCapture: super size " + std::to_string(superSize) + " is not supported; using 1");
    std::string file = ResolvePath(path);
    if (file.empty()) {
        LogError("ScreenCapture: screenshot path refused: " + path);
        return false;
    }
    DebugFrame frame = ScreenFrame();
    if (frame.width == 0) return false;
    return WriteDebugFramePng(frame, file);
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    DebugFrame frame = ScreenFrame();
    if (frame.width == 0) return nullptr;
    auto t = std::make_shared<Texture2D>(frame.width, frame.height, TextureFormat::RGBA32);
    t->SetPixels32(frame.pixels);
    t->Apply();
    return t;
}

void ScreenCapture::SetDrawDebugFrame(bool draw) { g_drawDebugFrame = draw; }
bool ScreenCapture::drawDebugFrame() { return g_drawDebugFrame; }

}  // namespace engine
