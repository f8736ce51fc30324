// The pointer pick is kept between frames only while nothing it depends on
// changed: cameras switched, re-tagged or destroyed mid-frame, and colliders
// moved by a tween under a resting pointer, are seen at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;

namespace {

// Runs a step of game code inside the update pass, once.
class Script : public Component {
public:
    std::function<void()> once;
    void Update() override {
        if (!once) return;
        auto run = std::move(once);
        once = nullptr;
        run();
    }
};

// Picks under a screen point after every tween of the frame.
class LatePick : public Component {
public:
    Vector2 at;
    std::string seen;
    void LateUpdate() override {
        PointerTarget t = ColliderPointer::Pick(at);
        seen = t ? t.object->name() : "";
    }
};

// Two tagged cameras, the front one looking at a box under a resting mouse.
struct World {
    Engine engine;
    Camera* front = nullptr;  // sees the box
    Camera* aside = nullptr;  // looks far away
    Script* script = nullptr;

    World() {
        Screen::Set(1920, 1080);
        front = MakeCamera("Front", {0, 0, -10});
        aside = MakeCamera("Aside", {100, 0, -10});
        aside->depth = -1;
        engine.CreateObject("Box")->AddComponent<BoxCollider>();
        script = engine.CreateObject("Script")->AddComponent<Script>();
        InputFeed& f = InputFeed::Get();
        f.mousePresent = true;
        f.mousePosition = {960, 540};
    }
    Camera* MakeCamera(const char* name, Vector3 at) {
        GameObject* o = engine.CreateObject(name);
        o->SetTag("MainCamera");
        o->transform()->SetPosition(at);
        return o->AddComponent<Camera>();
    }
    std::string Hovered() {
        const PointerTarget& h = ColliderPointer::Get().hovered();
        return h ? h.object->name() : "";
    }
    void Frame() { engine.Step(1.0f / 60); }
};

}  // namespace

TEST(PointerChanges, CameraChangesMidFrameAreSeenByMainAndTheNextPick) {
    struct Case {
        const char* name;
        std::function<void(World&)> before;  // between frames
        std::function<void(World&)> change;  // inside the update pass
        const char* mainAfterChange;
        const char* mainNextFrame;
        const char* hoveredNextFrame;
    };
    const Case cases[] = {
        {"disabled", nullptr, [](auto& t) { t.front->SetEnabled(false); }, "Aside", "Aside", ""},
        {"enabled", [](auto& t) { t.front->SetEnabled(false); }, [](auto& t) { t.front->SetEnabled(true); }, "Front",
         "Front", "Box"},
        {"object switched off", nullptr, [](auto& t) { t.front->gameObject()->SetActive(false); }, "Aside", "Aside", ""},
        {"re-tagged", nullptr, [](auto& t) { t.front->gameObject()->SetTag("Untagged"); }, "Aside", "Aside", "Box"},
        // Destroying waits for the end of the frame, as everywhere.
        {"destroyed", nullptr, [](auto& t) { object::Destroy(t.front->gameObject()); }, "Front", "Aside", ""},
        {"moved away", nullptr, [](auto& t) { t.front->transform()->SetPosition({-50, 0, -10}); }, "Front", "Front",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        if (c.before) c.before(w);
        w.Frame();
        w.Frame();
        std::string mainAfter;
        w.script->once = [&] {
            c.change(w);
            mainAfter = Camera::main() ? Camera::main()->gameObject()->name() : "";
        };
        w.Frame();
        EXPECT_EQ(mainAfter, c.mainAfterChange);
        w.Frame();
        ASSERT_NE(Camera::main(), nullptr);
        EXPECT_EQ(Camera::main()->gameObject()->name(), c.mainNextFrame);
        EXPECT_EQ(w.Hovered(), c.hoveredNextFrame);
    }
}

TEST(PointerChanges, ATweenedColliderIsPickedWhereItMovedToInTheSameFrame) {
    World w;
    Engine& engine = w.engine;
    auto Frame = [&] { w.Frame(); };
    auto Hovered = [&] { return w.Hovered(); };
    GameObject* mover = engine.CreateObject("Mover");
    mover->transform()->SetPosition({3, 0, -1});
    mover->AddComponent<BoxCollider2D>();
    auto* late = engine.CreateObject("Late")->AddComponent<LatePick>();
    // One world unit is 108 pixels: (1.5, 0) is right of the box at the centre.
    late->at = {960 + 108 * 1.5f, 540};
    Frame();
    EXPECT_EQ(late->seen, "");
    // Arrives within the next frame: the pick after the tweens sees it there.
    tween::MoveX(mover->transform(), 1.5f, 0.01f);
    Frame();
    EXPECT_EQ(late->seen, "Mover");

    // A resting pointer: the hover follows colliders moving under it and away.
    InputFeed::Get().mousePosition = late->at;
    Frame();
    EXPECT_EQ(Hovered(), "Mover");
    tween::MoveX(mover->transform(), 6, 0.01f);
    Frame();
    Frame();
    EXPECT_EQ(Hovered(), "");
    tween::MoveX(mover->transform(), 1.5f, 0.01f);
    Frame();
    Frame();
    EXPECT_EQ(Hovered(), "Mover");
    // Moving its parent moves it too.
    GameObject* holder = engine.CreateObject("Holder");
    mover->transform()->SetParent(holder->transform());
    Frame();
    holder->transform()->SetPosition({10, 0, 0});
    Frame();
    EXPECT_EQ(Hovered(), "");
}
