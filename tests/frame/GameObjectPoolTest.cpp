/*
 * Drives the object pool inside a real engine: tests make copies of a template, hand them back
 * with MyDestory, step frames and check which objects are reused, swept or dropped. A returned
 * copy is only switched off and stays in the cache under its key, so its own active flag tells a
 * free copy from a busy one. Time moves only when a test steps the engine, which lets sweep times
 * be checked to within a frame or two. The last tests look at what may still refer to a swept
 * object: an event listener, a tween and a delayed callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Shortcuts.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/GameObjectPool.h"
#include "frame/MyEvent.h"

using namespace engine;

namespace {

// Shows that a reused copy goes through a real switch-on, since OnEnable runs again each time the
// object becomes active.
struct EnableCounter : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// A toolbar row that listens to the hub for its tool.
struct PooledRow : Component {
    // Borrowed from the test, which must set it before the event is raised, as the handler uses it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    void OnToolChanged(LToolsEnum t) { log->push_back("row:" + std::string(EnumName(t))); }
};
// Subscribed after the row, so its log entry proves that the hub went on past the dead listener.
struct LaterListener : Component {
    std::vector<std::string>* log = nullptr;
    void OnToolChanged(LToolsEnum t) { log->push_back("later:" + std::string(EnumName(t))); }
};

class GameObjectPoolTest : public ::testing::Test {
protected:
    // Must stay the first member: members initialise in declaration order, and star is created
    // through the engine.
    Engine engine;
    GameObjectPool* pool = GameObjectPool::Instance();
    GameObject* star = engine.CreateObject("Star");
    static constexpr float kDt = 1.0f / 60;
    void Frame() { engine.Step(kDt); }
    // Steps frames until `ref` is gone; returns the scaled time of that frame, or -1.
    double TimeWhenGone(const Ref<GameObject>& ref, double limit) {
        // The limit is an absolute scaled time, not a duration. At least one frame is stepped
        // before the ref is looked at, and the -1 for a timeout fails the callers' lower-bound
        // checks.
        while (Time::timeAsDouble() < limit) {
            Frame();
            if (!ref) return Time::timeAsDouble();
        }
        return -1;
    }
};

TEST_F(GameObjectPoolTest, AFreeCopyIsReusedAtTheNewPoseWithItsStateKept) {
    GameObject* first = pool->CreateObject(star, {1, 2, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Star(Clone)");
    auto* counter = first->AddComponent<EnableCounter>();
    first->transform()->SetLocalScale({2, 2, 2});
    pool->MyDestory(first);
    EXPECT_FALSE(first->activeSelf());

    GameObject* parent = engine.CreateObject("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    Quaternion turn = Quaternion::Euler({0, 0, 90});
    // The parent sits at x = 10 and the pose asks for x = 5. Reading back a world x of 5 below
    // shows that the pose is in world space; a local one would have ended at 15.
    GameObject* again = pool->CreateObject("Star", star, {5, 6, 0}, turn, parent->transform());
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    // One enable when the component was added to the active copy, one more when the pool switched
    // the copy back on.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(again->transform()->parent(), parent->transform());
    EXPECT_NEAR(again->transform()->position().x, 5, 1e-4);
    EXPECT_NEAR(again->transform()->position().y, 6, 1e-4);
    EXPECT_NEAR(again->transform()->eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(again->transform()->localScale(), (Vector3{2, 2, 2})) << "scale is not reset";
    EXPECT_EQ(again->name(), "Star(Clone)");
}

TEST_F(GameObjectPoolTest, TwoRequestsInOneFrameGiveTwoObjects) {
    GameObject* a = pool->CreateObject(star, {});
    pool->MyDestory(a);
    // Handing a out as b switches it on at once, so the next request finds nothing free and makes
    // c. The cache then holds two objects, a and c.
    GameObject* b = pool->CreateObject(star, {});
    GameObject* c = pool->CreateObject(star, {});
    EXPECT_EQ(b, a);
    EXPECT_NE(c, a);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pool->cache["Star"].size(), 2u);
}

TEST_F(GameObjectPoolTest, ACopyOfASwitchedOffTemplateIsInUse) {
    // A copy takes over the template's inactive state and would look free to the pool, so the pool
    // has to switch it on before handing it out.
    star->SetActive(false);
    GameObject* a = pool->CreateObject(star, {});
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(star->activeSelf()) << "the template stays as it was";
    GameObject* b = pool->CreateObject(star, {});
    EXPECT_NE(b, a) << "a copy in use is never handed out twice";
}

TEST_F(GameObjectPoolTest, KeysAreSeparateAndUnknownKeysInstantiate) {
    GameObject* keyed = pool->CreateObject("LtoolItem", star, {});
    pool->MyDestory(keyed);
    // The key decides, not the template: the free copy was made from star, yet a search under the
    // template's name does not find it.
    EXPECT_EQ(pool->FindUsable("Star"), nullptr);
    EXPECT_EQ(pool->FindUsable("nothing"), nullptr);
    EXPECT_EQ(pool->FindUsable("LtoolItem"), keyed);
    EXPECT_NE(pool->CreateObject(star, {}), keyed);
}

TEST_F(GameObjectPoolTest, ObjectsDestroyedElsewhereAreDroppedOnTheNextSearch) {
    GameObject* a = pool->CreateObject(star, {});
    GameObject* b = pool->CreateObject(star, {});
    pool->MyDestory(b);
    // Destroy only marks the object here; it is really gone after the next frame. The search must
    // already skip it.
    object::Destroy(a);
    // The search itself prunes the list, so it has to run before the cache size is read.
    EXPECT_EQ(pool->FindUsable("Star"), b);
    EXPECT_EQ(pool->cache["Star"].size(), 1u) << "a pending destroy counts as gone";
    Frame();
    object::Destroy(b);
    Frame();
    EXPECT_EQ(pool->FindUsable("Star"), nullptr);
    EXPECT_TRUE(pool->cache["Star"].empty());
}

TEST_F(GameObjectPoolTest, TheSweepDestroysFreeObjectsAtEach30SecondMark) {
    Frame();  // the pool starts and begins its first wait
    const double start = Time::timeAsDouble();
    GameObject* inactiveParent = engine.CreateObject("Closed");
    Ref<GameObject> freeOne = pool->CreateObject(star, {});
    Ref<GameObject> busy = pool->CreateObject(star, {});
    Ref<GameObject> underClosed = pool->CreateObject(star, {}, inactiveParent->transform());
    inactiveParent->SetActive(false);
    pool->MyDestory(freeOne.Get());

    // Ends one second after the expected mark, so a sweep that never comes gives -1 instead of an
    // endless loop.
    double gone = TimeWhenGone(freeOne, start + 31);
    EXPECT_GE(gone, start + 30 - 1e-6);
    EXPECT_LT(gone, start + 30 + kDt + 1e-6);
    EXPECT_TRUE(busy) << "an active object is in use";
    EXPECT_TRUE(underClosed) << "active itself under an inactive parent is not free";
    // The swept copy has left the cache as well; busy and underClosed remain.
    EXPECT_EQ(pool->cache["Star"].size(), 2u);

    // Freed a moment before the next mark, it goes in that sweep.
    engine.StepSeconds(static_cast<float>(start + 60 - 0.05 - Time::timeAsDouble()), kDt);
    // The copy is freed 0.05 s, or three frames, before the mark. The sweep goes by the state it
    // finds at that moment, not by how long an object has been free.
    pool->MyDestory(busy.Get());
    double second = TimeWhenGone(busy, start + 61);
    EXPECT_GE(second, start + 60 - 1e-6);
    // Two frames of slack, because each of the two waits so far can run over by up to a frame.
    EXPECT_LT(second, start + 60 + 2 * kDt);
    EXPECT_TRUE(underClosed);
}

TEST_F(GameObjectPoolTest, DelayedReturnRunsOnThePoolWhateverHappensToTheCaller) {
    GameObject* caller = engine.CreateObject("Caller");
    GameObject* obj = pool->CreateObject(star, {});
    Frame();
    pool->MyDestory(obj, 3);
    caller->SetActive(false);
    // 2.9 s and then 0.2 s put the two checks on either side of the 3 s delay.
    engine.StepSeconds(2.9f, kDt);
    EXPECT_TRUE(obj->activeSelf());
    engine.StepSeconds(0.2f, kDt);
    EXPECT_FALSE(obj->activeSelf());

    // An object destroyed before the delay ends is left alone.
    GameObject* other = pool->CreateObject(star, {});
    // This is the same object as obj, which was just freed and is the only one in the cache. That
    // is why a single entry is left at the end, the fresh copy.
    Ref<GameObject> otherRef(other);
    // Cleared so that an error found below can only come from the delayed return.
    LogSink::Get().Clear();
    pool->MyDestory(other, 1);
    object::Destroy(other);
    engine.StepSeconds(1.5f, kDt);
    EXPECT_FALSE(otherRef);
    for (const auto& line : LogSink::Get().Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    // The destroyed copy is dropped, never handed out again; the next create makes a live one.
    EXPECT_EQ(pool->FindUsable("Star"), nullptr);
    Ref<GameObject> fresh(pool->CreateObject(star, {}));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(pool->cache["Star"].size(), 1u);
}

TEST_F(GameObjectPoolTest, APooledRowSweptAwayIsNeverCalledByTheHub) {
    std::vector<std::string> log;
    MyEvent* hub = MyEvent::Instance();
    GameObject* rowObj = pool->CreateObject("LtoolItem", star, {});
    auto* row = rowObj->AddComponent<PooledRow>();
    row->log = &log;
    hub->UpdateShow_ToyCollInScene.Add(row, &PooledRow::OnToolChanged);
    auto* later = engine.CreateObject("Collectible")->AddComponent<LaterListener>();
    later->log = &log;
    hub->UpdateShow_ToyCollInScene.Add(later, &LaterListener::OnToolChanged);

    // The row is not taken off the hub before it goes back to the pool, so the hub still has its
    // subscription when the sweep destroys it.
    pool->MyDestory(rowObj);
    Ref<GameObject> rowRef(rowObj);
    Frame();
    ASSERT_GT(TimeWhenGone(rowRef, 40), 0);
    hub->_UpdateShow_ToyCollInScene(LToolsEnum::Seed);
    EXPECT_EQ(log, std::vector<std::string>{"later:Seed"});
}

TEST_F(GameObjectPoolTest, ASweptObjectMidTweenIsNoLongerTouched) {
    GameObject* item = pool->CreateObject(star, {});
    Frame();
    // Brings the clock to just over 29 s, so the sweep comes about one second later, while the 5 s
    // tween and the 2.5 s delay are both still running.
    engine.StepSeconds(29.0f, kDt);
    int updates = 0;
    Tween t = tween::Move(item->transform(), {10, 0, 0}, 5).OnUpdate([&] { ++updates; });
    Ref<GameObject> ref(item);
    int lateTouches = 0;
    // Captures a Ref, not a raw pointer, so the callback can tell that the object is gone. It
    // comes due about 1.5 s after the sweep.
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(
        [ref, &lateTouches] {
            if (GameObject* o = ref.Get()) {
                o->transform()->SetPosition({0, 0, 0});
                ++lateTouches;
            }
        },
        2.5f));
    Frame();
    pool->MyDestory(item);
    ASSERT_GT(TimeWhenGone(ref, 32), 0);
    int updatesAtSweep = updates;
    // Proves that the tween had really been running, otherwise the unchanged count below would
    // mean nothing.
    EXPECT_GT(updatesAtSweep, 0);
    // Two seconds reach past the moment the delayed callback is due, so a late touch would have
    // been counted.
    engine.StepSeconds(2.0f, kDt);
    EXPECT_EQ(updates, updatesAtSweep);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(lateTouches, 0);
}

}  // namespace
