// Misuse of the engine logs and does nothing: facades called with no engine
// running, and re-parenting that has nowhere to put the object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Calls engine facades and re-parenting in states where they cannot do their work, and judges each
// call by its result or effect and by the lines gathered in the shared LogSink. Because that sink
// outlives a single call, it is cleared just before each measured action, so a count or match
// belongs to that action alone. Whether an engine is running depends purely on whether a local
// Engine object is in scope at that point.
struct Host : Component {};

Routine Idle() { co_await NextFrame(); }

// Adds one for each error line whose text contains the given string, so the result tells "logged
// once" from "logged on every call", which a plain contains check cannot.
int ErrorsNaming(const std::string& facade) {
    int n = 0;
    for (const auto& l : LogSink::Get().Lines())
        n += l.level == LogLevel::Error && l.text.find(facade) != std::string::npos;
    return n;
}

}  // namespace

TEST(NoEngine, FacadesLogOnceAndReturnNeutralValues) {
    // An engine still alive here would make the facades answer with real values and log nothing,
    // so the test stops at once.
    ASSERT_FALSE(Engine::HasCurrent());
    Host host;  // a component outside any engine
    struct Case {
        const char* facade;
        std::function<bool()> neutral;  // calls the facade, true when the result is the neutral one
    };
    // Neutral does not mean zero throughout: timeScale gives 1, fixedDeltaTime 0.02, Screen.width
    // 1920, and Random.Range gives its lower bound, 3 for (3, 9). Entries for calls without a
    // result return true, so only the log check can fail them.
    const Case cases[] = {
        {"Time.deltaTime", [] { return Time::deltaTime() == 0; }},
        {"Time.time", [] { return Time::time() == 0; }},
        {"Time.timeAsDouble", [] { return Time::timeAsDouble() == 0; }},
        {"Time.unscaledTime", [] { return Time::unscaledTime() == 0; }},
        {"Time.realtimeSinceStartup", [] { return Time::realtimeSinceStartup() == 0; }},
        {"Time.frameCount", [] { return Time::frameCount() == 0; }},
        {"Time.timeScale", [] { return Time::timeScale() == 1; }},
        {"Time.fixedDeltaTime", [] { return Time::fixedDeltaTime() == 0.02f; }},
        {"Random.Range", [] { return Random::Range(3, 9) == 3 && Random::Range(2.0f, 5.0f) == 2.0f; }},
        {"Random.value", [] { return Random::value() == 0; }},
        {"Random.insideUnitSphere", [] { return Random::insideUnitSphere() == Vector3::Zero(); }},
        {"Random.Coin", [] { return Random::Coin() == 0; }},
        {"StartCoroutine", [&] { return !host.StartCoroutine(Idle()); }},
        {"StopAllCoroutines", [&] { return host.StopAllCoroutines(), true; }},
        {"Screen.width", [] { return Screen::width() == 1920; }},
        {"Screen.Set", [] { return Screen::Set(10, 10), true; }},
        {"Camera.main", [] { return Camera::main() == nullptr; }},
        {"Camera.allCameras", [] { return Camera::allCameras().empty(); }},
        {"Input.touchCount", [] { return Input::touchCount() == 0; }},
        {"Input.GetMouseButton", [] { return !Input::GetMouseButton(0); }},
        {"Input.mousePosition", [] { return Input::mousePosition() == Vector3::Zero(); }},
        {"Object.Destroy", [&] { return object::Destroy(&host), true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facade);
        LogSink::Get().Clear();
        EXPECT_TRUE(c.neutral());
        // The repeated call must give the same neutral value without adding a line; the count of 1
        // below spans both calls. Random.Range makes four calls here, through its int and float
        // forms, and still gets one line.
        EXPECT_TRUE(c.neutral());
        // The words after the name matter: "Time.time" alone would also match a line about
        // Time.timeScale.
        EXPECT_EQ(ErrorsNaming(std::string(c.facade) + " called with no engine running"), 1);
    }
    // Setters without an engine leave nothing behind for the next engine.
    Time::SetTimeScale(0.5f);
    Engine engine;
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The table above ran Screen::Set(10, 10) with no engine, so 1920 shows that this size was
    // dropped too.
    EXPECT_EQ(Screen::width(), 1920);
}

TEST(NoEngine, EachNewEngineRunResetsTheOnceOnlyReport) {
    LogSink::Get().Clear();
    Time::deltaTime();
    { Engine engine; }
    // Without the short-lived engine in between, this second call would stay silent and the count
    // would be 1.
    Time::deltaTime();
    EXPECT_EQ(ErrorsNaming("Time.deltaTime called with no engine running"), 2);
}

// A child of a tree that no scene holds, with no active scene to move it to:
// the move is refused before the child leaves its parent.
TEST(SetParentMisuse, ToTopLevelWithNowhereToGoKeepsTheObject) {
    Engine engine;
    // An engine runs but has no scene, so the move fails for want of a target and not for want of
    // an engine.
    ASSERT_EQ(engine.GetActiveScene(), nullptr);
    auto root = std::make_unique<GameObject>("root");
    root->AppendChildDetached(std::make_unique<GameObject>("child"));
    GameObject* child = root->children().front().get();
    // The Ref turns false if the child is freed, so it is asserted before the raw pointer is used
    // again.
    Ref<GameObject> childRef(child);
    LogSink::Get().Clear();

    child->transform()->SetParent(nullptr);

    EXPECT_TRUE(LogSink::Get().Contains("SetParent: no scene to hold the object", LogLevel::Error));
    ASSERT_TRUE(childRef);
    EXPECT_EQ(child->parent(), root.get());
    EXPECT_EQ(root->transform()->childCount(), 1);
}

TEST(SetParentMisuse, RefusedMovesLeaveTheObjectWhereItWas) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    // b sits under a, so moving a below b would close a loop in the tree.
    GameObject* b = engine.CreateObject("b", a->transform());
    GameObject* loose = nullptr;
    auto looseOwner = std::make_unique<GameObject>("loose");
    loose = looseOwner.get();
    struct Case {
        const char* name;
        std::function<void()> move;
        const char* logged;
        std::function<bool()> unchanged;
    };
    // The childCount of 1 in the second entry is b alone; loose must not have been added beside
    // it.
    const Case cases[] = {
        {"under its own child", [&] { a->transform()->SetParent(b->transform()); },
         "cannot parent an object under itself", [&] { return a->parent() == nullptr && b->parent() == a; }},
        {"an object no tree holds", [&] { loose->transform()->SetParent(a->transform()); },
         "not in a scene or under a parent", [&] { return loose->parent() == nullptr && a->transform()->childCount() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogSink::Get().Clear();
        c.move();
        EXPECT_EQ(ErrorsNaming(c.logged), 1);
        EXPECT_TRUE(c.unchanged());
    }
}

TEST(SetParentMisuse, WithNoEngineLogsAndDoesNothing) {
    auto root = std::make_unique<GameObject>("root");
    root->AppendChildDetached(std::make_unique<GameObject>("child"));
    GameObject* child = root->children().front().get();
    LogSink::Get().Clear();
    child->transform()->SetParent(nullptr);
    // Same tree as in the top-level case, but the missing engine is reported here instead of the
    // missing scene.
    EXPECT_EQ(ErrorsNaming("Transform.SetParent called with no engine running"), 1);
    EXPECT_EQ(child->parent(), root.get());
}
