/*
 * Runs the game in a window from setup to teardown. RunWindowed opens the window, resets the
 * process-wide state, builds an engine through PrepareGame and loads the first scene. Each frame
 * then reads events, steps the game, syncs sound and presents the picture, in that order, so input
 * is seen by the step of the same frame. The loop ends on a quit, a closed window, a screenshot or
 * a frame limit.
 */
#include "app/WindowPlay.h"

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Registration.h"
#include "app/TextPainter.h"
#include "engine/asset/Resources.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/window/SoundDevice.h"
#include "engine/window/Window.h"
#include "frame/DontDestory.h"

namespace app {

namespace {

// Log lines are kept for tests; a long play would keep them all.
constexpr long long kLogClearFrames = 600;

// The back key goes back along the location stack, as the back buttons do.
void GoBack() {
    // Does nothing while a scene is already loading or when the stack has no entry to go back to.
    DontDestory* d = DontDestory::LiveInstance();
    if (!d || d->isLoadingScene || d->sceneNameLayer.empty()) return;
    d->LoadSceneFakeAsync(SceneNameType::None, false);
}

}  // namespace

// Leaves the trace off; RunWindowed turns it on again when it ends, and any other caller that
// wants records has to do so itself.
void ResetRunState(bool keepSave) {
    engine::LogSink::Get().Clear();
    engine::Trace::Get().Clear();
    engine::Trace::Get().SetEnabled(false);
    engine::AppInfo::Reset();
    DontDestory::isDay = true;
    DontDestory::ResetIszhCache();
    if (keepSave) engine::Preferences::InstallFileStore();
    else engine::Preferences::Install(std::make_unique<engine::Preferences>());
}

// Must run before the first scene load, which needs the registered components, the assets root and
// the loader. The loader refers to `e`, so it must not be used beyond that engine's life.
void PrepareGame(engine::Engine& e, const std::string& assets) {
    engine::InputSystem::Get();
    RegisterGameComponents();
    engine::Resources::SetAssetsRoot(assets);
    e.SetSceneLoader([&e](engine::Scene& scene) { return e.GetService<engine::Resources>().LoadSceneFile(scene); });
}

int RunWindowed(const PlayOptions& options) {
    std::string assets = options.assets.empty() ? std::string(PP_BUNDLED_ASSETS) : options.assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        std::cerr << "assets folder not found: " << assets << '\n';
        return 2;
    }
    engine::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    // A fixed step must not wait for the display, so vsync is used only with measured time.
    wo.vsync = options.fixedDt <= 0;
    wo.software = options.software;
    std::unique_ptr<engine::Window> window = engine::Window::Open(wo);
    // Returning before the reset leaves the process state untouched for a caller that falls back
    // to a headless run.
    if (!window) return kNoDisplay;

    ResetRunState(options.keepSave);
    // These follow the reset because it replaces the preferences store.
    for (const auto& [key, value] : options.prefs) engine::Preferences::Get().SetString(key, value);
    int status = 0;
    // The window shows every object that takes part in play, pictured or not.
    engine::SetDebugWindowDetail(true);
    {
        engine::Engine e;
        auto& feed = engine::InputFeed::Get();
        PrepareGame(e, assets);
        window->Pump(feed);
        TextPainter text;
        std::unique_ptr<engine::SoundDevice> sound;
        if (options.sound) sound = engine::SoundDevice::Open({assets + "/Resources", PP_GENERATED_SOUNDS});
        if (!e.LoadSceneNow(options.firstScene)) {
            std::cerr << "the first scene did not load\n";
            status = 1;
        }
        // Read after the scene has loaded, so loading time does not count towards the first frame.
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double displayFrame = 1.0 / window->refreshRate();
        bool shot = false;
        // A failed first load skips the loop but still passes through the cleanup below.
        for (long long frame = 1; status == 0 && !e.quitRequested(); ++frame) {
            if (options.beforeFrame) options.beforeFrame(e, *window);
            if (!window->Pump(feed)) break;
            if (window->TakeBackKey()) GoBack();
            Uint64 now = SDL_GetPerformanceCounter();
            float dt = options.fixedDt > 0 ? options.fixedDt : static_cast<float>((now - last) / frequency);
            last = now;
            e.Step(dt);  // clamps a long stall to the engine's longest frame
            if (sound) sound->Sync();
            window->Present(engine::RenderDebugFrame());
            // Summed frame times can land a hair below the target, hence the small margin. The
            // test follows Present, so the picture shows the frame that reached the time.
            if (!options.screenshotPath.empty() && !shot && e.clock().time + 1e-6 >= options.screenshotAfter) {
                shot = true;
                if (!window->SaveScreenshot(options.screenshotPath)) status = 1;
                break;
            }
            if (options.maxFrames > 0 && frame >= options.maxFrames) break;
            if (frame % kLogClearFrames == 0) engine::LogSink::Get().Clear();
            // Without vsync (or where it does not block) keep to the display's rate.
            if (options.fixedDt <= 0) {
                // At 60 Hz a frame has about 16.7 ms; if 5 ms are spent, the delay is 11 ms,
                // rounded down. When vsync has already blocked in Present, little or nothing is
                // left to wait.
                double spent = (SDL_GetPerformanceCounter() - now) / frequency;
                if (spent < displayFrame) SDL_Delay(static_cast<Uint32>((displayFrame - spent) * 1000));
            }
        }
    }
    engine::SetDebugWindowDetail(false);
    engine::Trace::Get().SetEnabled(true);
    return status;
}

}  // namespace app
