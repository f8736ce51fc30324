// A component type with one field of every supported kind, for asset tests.
#pragma once

#include <string>
#include <vector>

#include "engine/asset/Registry.h"
#include "engine/data/Enum.h"

namespace asset_test {

// Gives the asset tests a component whose data can be filled from scene and template files and
// reached by name. RegisterTestWidget ties those names to the members, so it has to run before
// such a file is loaded. The counters and the awoke flag record which methods and callbacks ran,
// which lets a test check both that a call arrived and when.
PP_ENUM(WidgetMode, First, Second, Third);

struct TestWidget : engine::Component {
    int count = 0;
    float speed = 0;
    std::string label = "default";
    bool on = false;
    engine::Vector3 offset;
    engine::Color tint = engine::Color::White();
    WidgetMode mode = WidgetMode::First;
    std::vector<int> numbers;
    engine::Ref<TestWidget> other;
    engine::Ref<engine::GameObject> buddy;
    engine::Ref<engine::GameObject> spawn;
    engine::AnimationCurve curve;
    engine::SceneEvent<> clicked;
    int unregistered = 42;  // not scene data: copies take the default
    // This and the members below are not registered either, so a copy of a used template starts
    // with counts of its own.
    int bumps = 0;
    int pings = 0;
    bool awoke = false;
    int startCount = 0;
    void Bump(int by) { bumps += by; }
    void Ping() { pings++; }
    void Awake() override { awoke = true; }
    void Start() override { startCount++; }
};

inline void RegisterTestWidget() {
    engine::RegisterComponent<TestWidget>("TestWidget")
        .Field("count", &TestWidget::count)
        .Field("speed", &TestWidget::speed)
        .Field("label", &TestWidget::label)
        .Field("on", &TestWidget::on)
        .Field("offset", &TestWidget::offset)
        .Field("tint", &TestWidget::tint)
        .Field("mode", &TestWidget::mode)
        .Field("numbers", &TestWidget::numbers)
        .Field("other", &TestWidget::other)
        .Field("buddy", &TestWidget::buddy)
        .Field("spawn", &TestWidget::spawn)
        .Field("curve", &TestWidget::curve)
        .Field("clicked", &TestWidget::clicked)
        .Method("Bump", &TestWidget::Bump)
        .Method("Ping", &TestWidget::Ping);
}

}  // namespace asset_test
