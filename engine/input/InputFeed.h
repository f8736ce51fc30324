// Scripted input for headless runs: per-frame touches and mouse state as the
// platform would report them. The input back end reads it each frame.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // screen pixels
    Vector2 deltaPosition;
};

struct ScreenState {
    int width = 1920;
    int height = 1080;
    Rect safeArea{0, 0, 1920, 1080};
    int orientation = 0;  // 0 unknown, 1 portrait, 2 upside-down, 3 landscape-left, 4 landscape-right
};

class InputFeed : public Service {
public:
    explicit InputFeed(Engine&) {}
    static InputFeed& Get() { return Engine::Current().GetService<InputFeed>(); }

    // Touch events of the coming frame, in platform order: Began starts a
    // finger, Moved moves it, Ended/Canceled lifts it; fingers not named keep
    // still. The input back end turns these into per-frame touch phases.
    std::vector<TouchPoint> touches;
    // Mouse as reported by the platform (not the emulated one).
    bool mousePresent = false;
    Vector2 mousePosition;
    bool mouseButton[3] = {false, false, false};
    ScreenState screen;
};

}  // namespace engine
