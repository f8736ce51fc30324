// Shared set-up for UI tests: an engine with an overlay canvas that takes ray
// casts, element builders, scripted touches and a handler that records every
// pointer event it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Registry.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace ui_test {

using namespace engine;

// Records "kind:object" for each pointer event, into a list the test owns.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<PointerEventData> data;

    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* kind, const PointerEventData& e) {
        data.push_back(e);
        if (log) log->push_back(std::string(kind) + ":" + gameObject()->name());
    }
};

// A scene-callable target for wired events.
class Probe : public Component {
public:
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Ping() { Calls().push_back("wired:" + gameObject()->name()); }
};

inline void RegisterProbe() { RegisterComponent<Probe>("UiProbe").Method("Ping", &Probe::Ping); }

class UiFixture : public ::testing::Test {
protected:
    Engine engine;
    InputFeed& feed = InputFeed::Get();
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        LogSink::Get().Clear();
        canvasObject = engine.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
    }

    // An element of `size` whose centre sits `pos` canvas units from its parent's centre.
    GameObject* Element(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* o = engine.CreateObject(name, (parent ? parent : canvasObject)->transform());
        RectData& r = o->transform()->EnsureRect();
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        RectTransform::ApplyLayout(o->transform());
        return o;
    }
    Image* ImageAt(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        return Element(name, parent, pos, size)->AddComponent<Image>();
    }
    Recorder* Record(GameObject* o) {
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    void Frame() { engine.Step(1.0f / 60); }
    void TouchEvent(int finger, TouchPhase phase, Vector2 p) {
        feed.touches.push_back({finger, phase, p, {}});
        Frame();
    }
    void Press(Vector2 p, int finger = 0) { TouchEvent(finger, TouchPhase::Began, p); }
    void MoveTo(Vector2 p, int finger = 0) { TouchEvent(finger, TouchPhase::Moved, p); }
    void Release(Vector2 p, int finger = 0) { TouchEvent(finger, TouchPhase::Ended, p); }
    void Tap(Vector2 p, int finger = 0) {
        Press(p, finger);
        Release(p, finger);
    }

    // Hit object names at a screen point, front first.
    std::vector<std::string> HitNames(Vector2 p) {
        std::vector<std::string> out;
        for (const auto& h : EventSystem::RaycastAll(p)) out.push_back(h.object()->name());
        return out;
    }
    // A log line of that level containing `part`.
    static bool Logged(std::string_view part, LogLevel level) {
        for (const auto& l : LogSink::Get().Lines())
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Screen point of an element's pivot on an overlay canvas.
    static Vector2 ScreenOf(GameObject* o) {
        return RectTransformUtility::WorldToScreenPoint(nullptr, o->transform()->position());
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& l : log) n += l == entry;
        return n;
    }
};

// Screen centre of the default 1920×1080 screen.
constexpr Vector2 kCentre{960, 540};

}  // namespace ui_test
