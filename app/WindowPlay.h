// The game in a window: boots from the title, steps at the display's rate
// with measured frame time, paints what the main camera and the UI see each
// frame, and feeds the mouse and touch screen to the game's input.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

struct PlayOptions {
    std::string assets;           // empty: the bundled world
    std::string firstScene = "Start";
    // Preferences set before the game starts (e.g. a save record under "data").
    std::vector<std::pair<std::string, std::string>> prefs;
    int width = 960, height = 540;
    bool fullscreen = false;
    std::string screenshotPath;   // written once game time reaches screenshotAfter, then the run ends
    double screenshotAfter = 0;
    // > 0: every frame advances this much game time and nothing waits for the
    // display, so a run is the same each time (tests, benchmarks).
    float fixedDt = 0;
    bool software = false;        // the software renderer
    bool keepSave = true;         // the save record lives in the user's data folder; off: in memory
    bool sound = true;
    // Runs before each frame's events are read; it may push window events.
    std::function<void(engine::Engine&, engine::Window&)> beforeFrame;
    long long maxFrames = 0;      // > 0: stop after this many frames
};

// Run-wide state a fresh run starts from: logs, trace (off: nothing reads it
// in a window), app info, the day flag, the language cache and the
// preferences store (the user's file, or one in memory).
void ResetRunState(bool keepSave);
// Registers the game's components and reads scenes from `assets`.
void PrepareGame(engine::Engine& e, const std::string& assets);

// Exit status 0; 3 when no window could be opened (no display), so callers
// can fall back to the headless run; 2 for bad options.
int RunWindowed(const PlayOptions& options);

inline constexpr int kNoDisplay = 3;

}  // namespace app
