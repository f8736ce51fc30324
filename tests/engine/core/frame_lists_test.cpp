// The frame loop keeps per-hook lists instead of walking the scene: who is
// visited, and when a component leaves and rejoins the update pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class LateOnly : public Component {
public:
    int lates = 0;
    void LateUpdate() override { ++lates; }
};

// Start is not a per-frame hook, so overriding it must not put the component in a list.
class NoHooks : public Component {
public:
    void Start() override {}
};

// Overrides nothing itself; the hook it inherits must still be detected.
class CounterChild : public Counter {};

class OtherBase {
public:
    virtual ~OtherBase() = default;
    virtual void Something() {}
};
// Component is the second base here, so its part of the object normally does not lie at the
// object's start. Hook detection must not rely on both addresses being equal.
class SecondBase : public OtherBase, public Component {
public:
    void FixedUpdate() override {}
};

// Runs a step of game code inside the update pass of a frame.
class Script : public Component {
public:
    // Left empty until a test assigns it. Update checks for that, since calling an empty
    // std::function throws.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

}  // namespace

TEST(FrameHooks, OnlyOverriddenHooksAreListed) {
    struct Case {
        const char* name;
        // The component type is a template argument, so each case wraps its own call and hands
        // back the common base pointer.
        std::function<Component*(GameObject*)> add;
        unsigned hooks;
    };
    const Case cases[] = {
        {"update", [](GameObject* o) { return o->AddComponent<Counter>(); }, Component::kUpdate},
        {"late update", [](GameObject* o) { return o->AddComponent<LateOnly>(); }, Component::kLateUpdate},
        {"none", [](GameObject* o) { return o->AddComponent<NoHooks>(); }, 0u},
        {"inherited", [](GameObject* o) { return o->AddComponent<CounterChild>(); }, Component::kUpdate},
        {"not the first base", [](GameObject* o) { return o->AddComponent<SecondBase>(); }, Component::kFixedUpdate},
    };
    Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.add(engine.CreateObject(c.name))->OverriddenFrameHooks(), c.hooks);
    }
}

TEST(FrameHooks, ComponentsWithoutUpdateAreNeverInTheUpdatePass) {
    Engine engine;
    // The large number makes it plain that components without frame hooks take no place in the
    // lists: the update count below stays at 1.
    for (int i = 0; i < 500; ++i) engine.CreateObject("still")->AddComponent<NoHooks>();
    auto* late = engine.CreateObject("late")->AddComponent<LateOnly>();
    auto* counter = engine.CreateObject("counter")->AddComponent<Counter>();
    engine.StepFrames(3);
    EXPECT_EQ(engine.FrameHookCount(Component::kUpdate), 1u);
    EXPECT_EQ(engine.FrameHookCount(Component::kLateUpdate), 1u);
    EXPECT_EQ(engine.FrameHookCount(Component::kFixedUpdate), 0u);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(late->lates, 3);
    engine.DestroyImmediate(counter->gameObject());
    // No step is taken after the immediate destroy, so the entry must leave the list within that
    // call.
    EXPECT_EQ(engine.FrameHookCount(Component::kUpdate), 0u);
}

// Switched off between frames or by an earlier component in the same update
// pass, an object gets no update from that frame on, and again from the frame
// it is switched back on.
TEST(FrameHooks, UpdateStopsTheFrameAnObjectIsSwitchedOffAndResumesAfter) {
    struct Case {
        const char* name;
        std::function<void(Counter*, bool on)> set;
    };
    const Case ways[] = {
        {"object", [](Counter* c, bool on) { c->gameObject()->SetActive(on); }},
        {"parent", [](Counter* c, bool on) { c->transform()->parent()->gameObject()->SetActive(on); }},
        {"component", [](Counter* c, bool on) { c->SetEnabled(on); }},
    };
    for (const Case& way : ways) {
        // Three ways of switching at two moments make six runs, each with a fresh engine so that
        // the counter starts from zero.
        for (bool midFrame : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (midFrame ? ", during the update pass" : ", between frames"));
            Engine engine;
            // Created before the counter so that it starts and updates first. In the other order
            // the counter would already have had its update when the script switches it off.
            auto* script = engine.CreateObject("first")->AddComponent<Script>();
            GameObject* parent = engine.CreateObject("parent");
            auto* counter = engine.CreateObject("counter", parent->transform())->AddComponent<Counter>();
            engine.StepFrames(2);
            ASSERT_EQ(counter->updates, 2);

            bool pending = midFrame;
            // Switches the counter off once, in the first of the three frames below. The counter's
            // turn in that same frame comes later and must be skipped, so the count stays at 2.
            script->onUpdate = [&] {
                if (pending) way.set(counter, false);
                pending = false;
            };
            if (!midFrame) way.set(counter, false);
            engine.StepFrames(3);
            EXPECT_EQ(counter->updates, 2) << "no update once off";

            way.set(counter, true);
            // One step must bring the count from 2 to 3, so no frame is lost on the way back into
            // the pass.
            engine.Step(1.0f / 60);
            EXPECT_EQ(counter->updates, 3) << "updates again in the frame after it is back on";
        }
    }
}

// A component keeps its place of first start when it comes back.
TEST(FrameHooks, ARejoiningComponentKeepsItsOrderOfFirstStart) {
    Engine engine;
    std::vector<std::string> order;
    auto make = [&](const char* name) {
        auto* s = engine.CreateObject(name)->AddComponent<Script>();
        // The list is captured by reference and must outlive the steps; the name is a pointer
        // copied by value, which stays valid because the callers pass string literals.
        s->onUpdate = [&order, name] { order.push_back(name); };
        return s;
    };
    Script* a = make("a");
    make("b");
    engine.Step(1.0f / 60);
    a->SetEnabled(false);
    // During this frame only b is in the pass. If a were simply appended on its return, the last
    // frame would read b, a.
    engine.Step(1.0f / 60);
    a->SetEnabled(true);
    // Drops the earlier frames so that the comparison sees the last one alone.
    order.clear();
    engine.Step(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}
