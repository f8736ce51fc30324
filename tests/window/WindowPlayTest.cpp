// The game played through the window back end: events go through SDL's own
// queue, pictures come back from the window. Without a display it runs on
// SDL's dummy video driver; CTest runs it again on Xvfb as window_play_xvfb,
// where PP_REQUIRE_WINDOW makes a missing window a failure, not a skip.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/WindowPlay.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/render/Png.h"
#include "engine/window/Window.h"
#include "frame/DontDestory.h"

namespace {

constexpr const char* kNoFirstRun = R"({"storeVersion_ios":"0.0.1","firstInGame":false,"watchedOPAnim":true})";

bool WindowRequired() {
    const char* v = std::getenv("PP_REQUIRE_WINDOW");
    return v && *v && std::string(v) != "0";
}

engine::PngImage ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::PngImage img;
    std::string why;
    EXPECT_TRUE(engine::DecodePng(bytes, img, why)) << path << ": " << why;
    return img;
}

// A pixel at engine screen coordinates (y up); the file's first row is the top.
engine::Color32 At(const engine::PngImage& img, engine::Vector2 p) {
    int x = static_cast<int>(p.x), y = img.height - 1 - static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {0, 0, 0, 0};
    return img.pixels[static_cast<std::size_t>(y) * img.width + x];
}

int ColourDistance(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // No display: SDL's dummy driver still gives a window to read back.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        dir_ = std::filesystem::temp_directory_path() / ("pp_window_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        options_.width = 960;
        options_.height = 540;
        options_.fixedDt = 1.0f / 60.0f;
        options_.keepSave = false;
        options_.software = true;
        options_.sound = false;
        options_.firstScene = "Main";
        options_.prefs = {{"data", kNoFirstRun}};
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the options; skips the test when no window can be opened here.
    void Run() {
        int status = app::RunWindowed(options_);
        if (status == app::kNoDisplay) {
            if (WindowRequired()) FAIL() << "no window could be opened";
            GTEST_SKIP() << "no display";
        }
        ASSERT_EQ(status, 0);
    }

    std::filesystem::path dir_;
    app::PlayOptions options_;
};

TEST_F(WindowPlay, ADragThroughTheEventQueueMovesTheToyOntoTheShelfInThePicture) {
    // The drop table of the hub: the shelf toy starts at (-8, 4) and lands on
    // the shelf at (-6, 0.2) when let go above it.
    const engine::Vector3 start{-8, 4, 0}, above{-6, 1.5f, 0}, rest{-6, 0.2f, 0};
    std::string before = (dir_ / "before.png").string(), after = (dir_ / "after.png").string();
    engine::Vector2 startPx, restPx;
    options_.screenshotPath = after;
    options_.screenshotAfter = 1.5;
    bool grabbed = false;
    options_.beforeFrame = [&](engine::Engine& e, engine::Window& w) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        auto screen = [cam](engine::Vector3 p) {
            engine::Vector3 s = cam->WorldToScreenPoint(p);
            return engine::Vector2{s.x, s.y};
        };
        long long f = e.clock().frameCount;
        if (f == 20) {
            ASSERT_TRUE(w.SaveScreenshot(before));
            startPx = screen(start);
            restPx = screen(rest);
            w.PushMouseButton(true, startPx);
            grabbed = true;
        }
        // A few moves, as a hand makes them.
        for (int i = 1; i <= 5; ++i)
            if (f == 20 + i) w.PushMouseMotion(screen(start + (above - start) * (i / 5.0f)), true);
        if (f == 28) w.PushMouseButton(false, screen(above));
    };
    Run();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(grabbed);
    engine::PngImage b = ReadPng(before), a = ReadPng(after);
    ASSERT_EQ(a.width, 960);
    ASSERT_EQ(a.height, 540);
    // Below the name written on the toy, inside its box.
    engine::Vector2 dn{0, -0.22f * 540 / 10.8f};
    engine::Color32 toy = At(b, startPx + dn);
    EXPECT_GT(ColourDistance(toy, At(b, restPx + dn)), 60) << "the toy and the shelf look alike";
    EXPECT_LT(ColourDistance(At(a, restPx + dn), toy), 40) << "the toy is not drawn at its new place";
    EXPECT_GT(ColourDistance(At(a, startPx + dn), toy), 60) << "the toy is still drawn where it was";
    std::set<std::uint32_t> colours;
    for (const auto& p : a.pixels) colours.insert((p.r << 16) | (p.g << 8) | p.b);
    EXPECT_GT(colours.size(), 20u) << "the frame is blank";
}

TEST_F(WindowPlay, AFirstRunGetsFromTheTitleThroughTheOpeningComicIntoTheHubByClicksAlone) {
    options_.width = 320;
    options_.height = 180;
    options_.firstScene = "Start";
    options_.prefs.clear();
    options_.maxFrames = 60 * 40;
    bool inHub = false;
    long long pressedAt = -100;
    options_.beforeFrame = [&](engine::Engine& e, engine::Window& w) {
        long long f = e.clock().frameCount;
        engine::GameObject* hub = e.FindByPath("SelectRoom");
        if (hub && hub->activeInHierarchy()) {
            inHub = true;
            e.Quit();
            return;
        }
        // The start button, then a tap on each comic page, twice a second.
        engine::Camera* cam = engine::Camera::main();
        if (!cam || f < 60) return;
        engine::Vector3 p = cam->WorldToScreenPoint({0, -3, 0});
        if (f - pressedAt >= 30) {
            w.PushMouseButton(true, {p.x, p.y});
            pressedAt = f;
        } else if (f - pressedAt == 3) {
            w.PushMouseButton(false, {p.x, p.y});
        }
    };
    Run();
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_TRUE(inHub) << "the hub was not reached in 40 s of play";
}

TEST_F(WindowPlay, EscapeGoesBackAlongTheLocationsLikeABackButton) {
    options_.width = 320;
    options_.height = 180;
    options_.maxFrames = 60 * 20;
    bool wentIn = false, cameBack = false;
    options_.beforeFrame = [&](engine::Engine& e, engine::Window&) {
        long long f = e.clock().frameCount;
        auto active = [&e](const char* path) {
            engine::GameObject* o = e.FindByPath(path);
            return o && o->activeInHierarchy();
        };
        if (f == 10) DontDestory::Instance()->LoadSceneFakeAsync(SceneNameType::Dungeon, true);
        if (!wentIn && active("Dungeon") && !active("SelectRoom") && !DontDestory::Instance()->isLoadingScene) {
            wentIn = true;
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&key);
        }
        if (wentIn && active("SelectRoom") && !active("Dungeon")) {
            cameBack = true;
            e.Quit();
        }
    };
    Run();
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_TRUE(wentIn);
    EXPECT_TRUE(cameBack) << "Escape did not lead back to the hub";
}

TEST_F(WindowPlay, AScreenshotWithoutAWritableFileFailsTheRun) {
    options_.screenshotPath = (dir_ / "no" / "such" / "folder.png").string();
    options_.screenshotAfter = 0.1;
    int status = app::RunWindowed(options_);
    if (status == app::kNoDisplay) {
        if (WindowRequired()) FAIL() << "no window could be opened";
        GTEST_SKIP() << "no display";
    }
    EXPECT_EQ(status, 1);
}

}  // namespace
