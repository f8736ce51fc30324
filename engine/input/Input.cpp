/*
 * Turns queued touch events and the reported mouse into one picture per frame, which game code
 * reads through the static calls. In the input phase Snapshot runs first and the dispatchers after
 * it, so pointer handlers see the current frame. live_ carries fingers from frame to frame, while
 * the previous buttons and position serve to derive presses, releases and movement. Snapshot
 * belongs once in a frame: a second run would turn fresh presses into plain holds.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) {
    // The callback holds a plain `this`, so the system must outlive the engine's use of it.
    engine.AddSystem(Phase::Input, [this] {
        Snapshot();
        for (auto& d : dispatchers_)
            if (d) d();
    });
}

InputSystem& InputSystem::Get() { return Engine::Current().GetService<InputSystem>(); }

// Replaces the earlier function of that slot; an empty one switches the slot off.
void InputSystem::SetDispatcher(Dispatcher which, std::function<void()> fn) {
    dispatchers_[static_cast<int>(which)] = std::move(fn);
}

void InputSystem::Snapshot() {
    InputFeed& feed = InputFeed::Get();
    // Fingers lifted last frame are gone now.
    for (auto it = live_.begin(); it != live_.end();)
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) it = live_.erase(it);
        else {
            // The old position becomes the base for this frame's delta, so a finger without events
            // reports Stationary and no movement.
            it->second.last = it->second.position;
            it->second.phase = TouchPhase::Stationary;
            ++it;
        }
    std::vector<TouchPoint> events = std::move(deferredEnds_);
    // A moved-from vector has no guaranteed content, and the loop below adds to this one again.
    deferredEnds_.clear();
    for (const auto& e : feed.touches) events.push_back(e);
    feed.touches.clear();
    for (const auto& e : events) {
        auto it = live_.find(e.fingerId);
        switch (e.phase) {
            case TouchPhase::Began:
                // A second Began for a finger already down is ignored. The order number records
                // who touched first.
                if (it == live_.end()) live_[e.fingerId] = {e.position, e.position, TouchPhase::Began, nextOrder_++};
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (it == live_.end()) break;
                it->second.position = e.position;
                // A finger that lands and moves in the same frame keeps Began, though its position
                // is updated.
                if (it->second.phase != TouchPhase::Began && e.phase == TouchPhase::Moved) it->second.phase = TouchPhase::Moved;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it == live_.end()) break;
                // Never Began and Ended in one frame: the end waits a frame.
                if (it->second.phase == TouchPhase::Began) {
                    // A quick tap thus shows Began in one frame and Ended in the next, and the
                    // emulated button gets its press and its release in separate frames.
                    deferredEnds_.push_back(e);
                    it->second.position = e.position;
                } else {
                    it->second.position = e.position;
                    it->second.phase = e.phase;
                }
                break;
        }
    }
    touches_.clear();
    // The map is sorted by finger id, so touch-down order is restored here: if finger 3 landed
    // before finger 0, it comes first in the list.
    std::vector<std::pair<long long, int>> order;
    for (auto& [finger, l] : live_) order.push_back({l.order, finger});
    std::sort(order.begin(), order.end());
    for (auto& [_, finger] : order) {
        const Live& l = live_[finger];
        touches_.push_back({finger, l.position, l.position - l.last, l.phase});
    }

    bool buttons[3];
    Vector2 pos = mousePos_;
    // A real mouse takes precedence over touches. With neither, the buttons are released and the
    // pointer stays where it was.
    if (feed.mousePresent || touches_.empty()) {
        for (int b = 0; b < 3; ++b) buttons[b] = feed.mousePresent && feed.mouseButton[b];
        if (feed.mousePresent) pos = feed.mousePosition;
        primaryFinger_ = -1;
    } else {
        // The mouse follows the earliest touch still down.
        const Touch& t = touches_.front();
        primaryFinger_ = t.fingerId;
        pos = t.position;
        // The lifted finger is still listed for this frame, so the release is reported at its
        // final position.
        buttons[0] = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        buttons[1] = buttons[2] = false;
    }
    for (int b = 0; b < 3; ++b) {
        down_[b] = buttons[b] && !lastButtons_[b];
        up_[b] = !buttons[b] && lastButtons_[b];
        held_[b] = buttons[b];
        lastButtons_[b] = buttons[b];
    }
    // Measured from the last snapshot's position. A pointer placed by SetMousePosition with no
    // mouse or touch active therefore shows up as movement in the next snapshot.
    mouseDelta_ = pos - lastMousePos_;
    lastMousePos_ = pos;
    mousePos_ = pos;
}

namespace {
// None (after a log line) when no engine runs; the facades then report no input.
InputSystem* Live(const char* facade) {
    return Engine::CurrentFor(facade) ? &InputSystem::Get() : nullptr;
}
}  // namespace

int Input::touchCount() {
    InputSystem* in = Live("Input.touchCount");
    return in ? static_cast<int>(in->touches().size()) : 0;
}
Touch Input::GetTouch(int index) {
    InputSystem* in = Live("Input.GetTouch");
    if (!in) return {};
    const auto& t = in->touches();
    if (index < 0 || index >= static_cast<int>(t.size())) {
        LogError("Input.GetTouch: index out of bounds");
        // The default Touch has finger 0 and phase Began, so callers must check touchCount rather
        // than judge by the result.
        return {};
    }
    return t[index];
}
bool Input::GetMouseButtonDown(int b) {
    InputSystem* in = Live("Input.GetMouseButtonDown");
    return in && in->mouseDown(b);
}
bool Input::GetMouseButton(int b) {
    InputSystem* in = Live("Input.GetMouseButton");
    return in && in->mouseHeld(b);
}
bool Input::GetMouseButtonUp(int b) {
    InputSystem* in = Live("Input.GetMouseButtonUp");
    return in && in->mouseUp(b);
}
Vector3 Input::mousePosition() {
    InputSystem* in = Live("Input.mousePosition");
    Vector2 p = in ? in->mousePosition() : Vector2{};
    return {p.x, p.y, 0};
}
float Input::GetAxis(const std::string& name) {
    InputSystem* in = Live("Input.GetAxis");
    if (!in) return 0;
    Vector2 d = in->mouseDelta();
    // A move of 30 pixels gives 3.
    if (name == "Mouse X") return d.x * 0.1f;
    if (name == "Mouse Y") return d.y * 0.1f;
    LogError("Input axis " + name + " is not set up");
    return 0;
}
bool Input::touchSupported() { return true; }

}  // namespace engine
