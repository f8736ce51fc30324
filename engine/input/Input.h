// The input back end: per-frame touches and mouse, read by game code through
// the static Input facade. The mouse is emulated from the primary touch when
// no real mouse is present. Pointer dispatchers (colliders, then UI) run
// right after the snapshot, in the input phase.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Math.h"

namespace engine {

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class InputSystem : public Service {
public:
    explicit InputSystem(Engine& engine);
    static InputSystem& Get();

    const std::vector<Touch>& touches() const { return touches_; }
    bool mouseDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
    bool mouseHeld(int b) const { return b >= 0 && b < 3 && held_[b]; }
    bool mouseUp(int b) const { return b >= 0 && b < 3 && up_[b]; }
    Vector2 mousePosition() const { return mousePos_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    // Tests may place the pointer on its own, for the current frame.
    void SetMousePosition(Vector2 p) { mousePos_ = p; }

    enum class Dispatcher { Colliders = 0, UI = 1 };
    // Pointer event dispatchers, run after the snapshot in this order.
    void SetDispatcher(Dispatcher which, std::function<void()> fn);

    void Snapshot();

private:
    struct Live {
        Vector2 position, last;
        TouchPhase phase;
        long long order;
    };
    std::map<int, Live> live_;
    std::vector<TouchPoint> deferredEnds_;
    std::vector<Touch> touches_;
    long long nextOrder_ = 0;
    int primaryFinger_ = -1;
    bool down_[3] = {}, held_[3] = {}, up_[3] = {};
    bool lastButtons_[3] = {};
    Vector2 mousePos_, mouseDelta_, lastMousePos_;
    std::function<void()> dispatchers_[2];
};

struct Input {
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // "Mouse X" / "Mouse Y": the pointer's pixel delta × 0.1.
    static float GetAxis(const std::string& name);
    static bool touchSupported();
};

}  // namespace engine
