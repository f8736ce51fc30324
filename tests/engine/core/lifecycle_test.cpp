/*
 * Checks which hooks components get, in what order and inside which call, from waking to
 * destruction. Probes write their label and the hook's name to one shared list, reached through a
 * global pointer that the fixture sets before a test and clears after it; a test switches or
 * destroys objects, steps the engine and compares the list. Further tests with their own engine
 * cover the transform tree, component lookup, random ranges and clamping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Null outside a fixture test, which is why recording checks it first.
std::vector<std::string>* g_log = nullptr;

// Records every hook it gets, tagged with its label.
class Probe : public Component {
public:
    explicit Probe(std::string l = "p") : label(std::move(l)) {}
    std::string label;
    void Awake() override { Rec("awake"); }
    void OnEnable() override { Rec("enable"); }
    void Start() override { Rec("start"); }
    void Update() override { Rec("update"); }
    void LateUpdate() override { Rec("late"); }
    void FixedUpdate() override { Rec("fixed"); }
    void OnDisable() override { Rec("disable"); }
    void OnDestroy() override { Rec("destroy"); }
    void Rec(const char* what) {
        if (g_log) g_log->push_back(label + ":" + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // The fixture's engine is destroyed only after this, so hooks that run during its destruction
    // find null and record nothing.
    void TearDown() override { g_log = nullptr; }
    Probe* AddProbe(GameObject* o, const std::string& label) {
        return o->AddComponent<Probe>(label);
    }
    // Declared before the engine, so it is destroyed after it.
    std::vector<std::string> log;
    Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, WakeAndEnableRunInsideSetActiveStartOnNextFrame) {
    GameObject* o = engine.CreateObject("o");
    o->SetActive(false);
    AddProbe(o, "a");
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    // A marker written by the test itself: entries before it must have come from inside the
    // activation call.
    log.push_back("after-set-active");
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "after-set-active"}));
    log.clear();
    engine.Step(1.0f / 60);
    // Only the first and last entries are fixed, so what the frame logs between start and late
    // update is left open.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "a:start");
    EXPECT_EQ(log.back(), "a:late");
}

TEST_F(LifecycleTest, ActivationVisitsSubtreeInPreOrderComponentByComponent) {
    GameObject* root = engine.CreateObject("root");
    root->SetActive(false);
    GameObject* child = engine.CreateObject("child", root->transform());
    AddProbe(root, "r1");
    AddProbe(root, "r2");
    AddProbe(child, "c");
    root->SetActive(true);
    // Each component gets both wake and enable before the next one wakes, and the child follows
    // after all of the root's components. Waking everything first and enabling later would fail
    // here.
    EXPECT_EQ(log, (std::vector<std::string>{"r1:awake", "r1:enable", "r2:awake", "r2:enable", "c:awake", "c:enable"}));
    log.clear();
    engine.Step(1.0f / 60);
    std::vector<std::string> starts;
    // The frame also logs updates, so the starts are picked out to compare their order alone.
    for (auto& l : log)
        if (l.find(":start") != std::string::npos) starts.push_back(l);
    EXPECT_EQ(starts, (std::vector<std::string>{"r1:start", "r2:start", "c:start"}));
}

TEST_F(LifecycleTest, AddComponentOnActiveObjectWakesInsideTheCall) {
    GameObject* o = engine.CreateObject("o");
    AddProbe(o, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
}

TEST_F(LifecycleTest, AddComponentOnInactiveObjectWaitsForActivation) {
    GameObject* parent = engine.CreateObject("parent");
    // The new object is never switched off itself; an inactive parent is enough to hold back its
    // wake.
    parent->SetActive(false);
    GameObject* o = engine.CreateObject("o", parent->transform());
    AddProbe(o, "a");
    engine.StepFrames(2);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
}

TEST_F(LifecycleTest, StartsOnceAcrossDeactivationAndReuse) {
    GameObject* o = engine.CreateObject("o");
    AddProbe(o, "a");
    engine.Step(1.0f / 60);
    o->SetActive(false);
    o->SetActive(true);
    engine.Step(1.0f / 60);
    int starts = 0, enables = 0;
    for (auto& l : log) {
        // Each comparison adds 0 or 1. One start and two enables are expected, because enabling
        // repeats with each activation while starting does not.
        starts += l == "a:start";
        enables += l == "a:enable";
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(enables, 2);
}

TEST_F(LifecycleTest, DisabledComponentNeitherStartsNorUpdatesButWakes) {
    GameObject* o = engine.CreateObject("o");
    o->SetActive(false);
    Probe* p = AddProbe(o, "a");
    // Disabled before the object first becomes active, so activation wakes the component but
    // neither enables nor starts it.
    p->SetEnabled(false);
    o->SetActive(true);
    engine.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake"}));
    p->SetEnabled(true);
    engine.Step(1.0f / 60);
    // Entry 0 is the wake from before. Enabling adds the second entry, and the start follows with
    // the next step.
    EXPECT_EQ(log[1], "a:enable");
    EXPECT_EQ(log[2], "a:start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheFlushWithDisableThenDestroy) {
    GameObject* o = engine.CreateObject("o");
    GameObject* child = engine.CreateObject("child", o->transform());
    AddProbe(o, "a");
    AddProbe(child, "b");
    Ref<GameObject> ref(o);
    engine.Step(1.0f / 60);
    log.clear();
    engine.Destroy(o);
    // The request alone changes nothing yet: until the step's flush the reference holds and the
    // child is still attached.
    EXPECT_TRUE(ref);
    EXPECT_EQ(o->transform()->childCount(), 1);
    engine.Destroy(o);  // second request does nothing
    engine.Step(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    // Looks only at the last four entries, so whatever the step logs before the flush does not
    // matter. The parent's component is disabled and destroyed before the child's is touched.
    std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"a:disable", "a:destroy", "b:disable", "b:destroy"}));
}

TEST_F(LifecycleTest, NeverWokenComponentsGetNoHooksOnDestroy) {
    GameObject* o = engine.CreateObject("o");
    o->SetActive(false);
    AddProbe(o, "a");
    // The object was switched off before the probe was added, so it never woke and gets no disable
    // or destroy either.
    engine.Destroy(o);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    GameObject* o = engine.CreateObject("o");
    Ref<GameObject> ref(o);
    engine.Destroy(o, 0.5f);
    // 0.4 s is still short of the 0.5 s delay; the next 0.15 s bring the total to 0.55 and past
    // it.
    engine.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    engine.StepSeconds(0.15f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateActsAtOnce) {
    GameObject* o = engine.CreateObject("o");
    AddProbe(o, "a");
    Ref<GameObject> ref(o);
    engine.DestroyImmediate(o);
    // No step comes in between, so the reference must read none as soon as the call returns.
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.back(), "a:destroy");
}

TEST_F(LifecycleTest, ComponentRefReadsNoneAfterFlush) {
    GameObject* o = engine.CreateObject("o");
    Ref<Probe> p(AddProbe(o, "a"));
    // Destroys only the component. Its object lives on, so it can still be asked for the component
    // afterwards and must return null.
    engine.Destroy(p.Get());
    EXPECT_TRUE(p);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, ObjectActivatedDuringUpdateStartsNextFrameBeforeUpdate) {
    struct Activator : Component {
        GameObject* target = nullptr;
        void Update() override {
            // The check on the target's own flag limits this to one activation, as later frames
            // find it already on.
            if (target && !target->activeSelf()) target->SetActive(true);
        }
    };
    GameObject* t = engine.CreateObject("t");
    t->SetActive(false);
    AddProbe(t, "t");
    auto* a = engine.CreateObject("a")->AddComponent<Activator>();
    a->target = t;
    engine.Step(1.0f / 60);  // activator starts, then activates t during its first update
    // The target wakes and is enabled in the middle of the update pass, but neither starts nor
    // updates in that frame.
    EXPECT_EQ(log, (std::vector<std::string>{"t:awake", "t:enable"}));
    log.clear();
    engine.Step(1.0f / 60);
    EXPECT_EQ(log.front(), "t:start");
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTime) {
    GameObject* o = engine.CreateObject("o");
    AddProbe(o, "a");
    engine.Step(1.0f / 60);  // starts; 0.0167 s accumulated: no fixed step
    int fixed = 0;
    for (auto& l : log) fixed += l == "a:fixed";
    EXPECT_EQ(fixed, 0);
    // Only whole steps are taken and the rest is left over. Five steps in 0.1167 s requires a
    // fixed step between about 0.0195 and 0.0233 s, so changing that length may change the
    // expected count.
    engine.Step(0.1f);  // 0.1167 s accumulated: 5 steps
    fixed = 0;
    for (auto& l : log) fixed += l == "a:fixed";
    EXPECT_EQ(fixed, 5);
}

TEST_F(LifecycleTest, QuitRunsQuitHookThenDestroysEverything) {
    struct Quitter : Component {
        void OnApplicationQuit() override { g_log->push_back("quit"); }
        // Logs a different word once the engine reports that it is quitting, which proves the flag
        // is set before objects are destroyed.
        void OnDestroy() override { g_log->push_back(Engine::Current().isQuitting() ? "destroy-quitting" : "destroy"); }
    };
    engine.CreateObject("o")->AddComponent<Quitter>();
    // The log is compared without a further step, so the quit hook and the destruction both run
    // inside this call.
    engine.Quit();
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "destroy-quitting"}));
}

TEST(Hierarchy, ReparentAppendsAsLastChildAndKeepsWorldPose) {
    Engine e;
    GameObject* a = e.CreateObject("a");
    GameObject* b = e.CreateObject("b");
    a->transform()->SetPosition({1, 2, 0});
    a->transform()->SetLocalScale({2, 2, 1});
    GameObject* c1 = e.CreateObject("c1", a->transform());
    GameObject* moving = e.CreateObject("m");
    moving->transform()->SetPosition({3, 3, 0});
    // The world position is kept, so the local one is worked out from the parent: (3 - 1) / 2 = 1
    // for x, with the parent at 1 and scaled by 2.
    moving->transform()->SetParent(a->transform());
    EXPECT_EQ(a->transform()->GetChild(1)->gameObject(), moving);
    EXPECT_EQ(a->transform()->GetChild(0)->gameObject(), c1);
    Vector3 wp = moving->transform()->position();
    EXPECT_NEAR(wp.x, 3, 1e-5);
    EXPECT_NEAR(wp.y, 3, 1e-5);
    EXPECT_NEAR(moving->transform()->localPosition().x, 1, 1e-5);
    // Passing false keeps the local position instead, so x stays 1 under the new parent.
    moving->transform()->SetParent(b->transform(), false);
    EXPECT_NEAR(moving->transform()->localPosition().x, 1, 1e-5);
}

TEST(Hierarchy, FindWalksDirectChildrenIncludingInactive) {
    Engine e;
    GameObject* a = e.CreateObject("a");
    GameObject* b = e.CreateObject("b", a->transform());
    GameObject* c = e.CreateObject("c", b->transform());
    GameObject* c2 = e.CreateObject("c", b->transform());
    b->SetActive(false);
    // Of two siblings with the same name the first is returned, and the inactive parent on the
    // path does not hide it.
    EXPECT_EQ(a->transform()->Find("b/c")->gameObject(), c);
    // A plain name matches direct children only, so a grandchild is not found.
    EXPECT_EQ(a->transform()->Find("c"), nullptr);
    EXPECT_NE(c2, c);
}

TEST(Hierarchy, EulerAnglesReadBackInZeroTo360) {
    Engine e;
    GameObject* a = e.CreateObject("a");
    struct Case {
        // Angles are brought into the range from 0 up to but not including 360: -15 reads 345 and
        // 360 reads 0. The tolerance is small, so a result just under 360 would fail the last of
        // these.
        float set;
        float read;
    } cases[] = {{-15, 345}, {15, 15}, {0, 0}, {360, 0}, {-90, 270}, {185, 185}};
    for (const auto& c : cases) {
        a->transform()->SetLocalEulerAngles({0, 0, c.set});
        EXPECT_NEAR(a->transform()->localEulerAngles().z, c.read, 1e-3) << c.set;
    }
}

TEST(Hierarchy, GetComponentVariantsFilterByActiveObjectsNotEnabledFlags) {
    struct Tag : Component {};
    Engine e;
    GameObject* root = e.CreateObject("root");
    GameObject* off = e.CreateObject("off", root->transform());
    off->AddComponent<Tag>();
    off->SetActive(false);
    GameObject* on = e.CreateObject("on", root->transform());
    Tag* t = on->AddComponent<Tag>();
    // Disabled on purpose: the lookups below must still find it, since they leave out components
    // on inactive objects but ignore the component's own flag.
    t->SetEnabled(false);
    EXPECT_EQ(root->GetComponentsInChildren<Tag>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Tag>(true).size(), 2u);
    EXPECT_EQ(e.FindObjectOfType<Tag>(), t);
    EXPECT_EQ(e.FindObjectsOfType<Tag>().size(), 1u);
    EXPECT_EQ(on->GetComponentInParent<Tag>(), t);
}

TEST(Hierarchy, DontDestroyOnLoadOnChildWarnsAndDoesNothing) {
    Engine e;
    GameObject* a = e.CreateObject("a");
    GameObject* b = e.CreateObject("b", a->transform());
    LogSink::Get().Clear();
    e.DontDestroyOnLoad(b);
    EXPECT_EQ(b->parent(), a);
    // An assert rather than an expect, because reading the last line of an empty log would be
    // undefined.
    ASSERT_FALSE(LogSink::Get().Lines().empty());
    EXPECT_EQ(LogSink::Get().Lines().back().level, LogLevel::Warning);
}

TEST(RandomRange, IntUpperBoundExcludedAndInvertedReturnsMin) {
    Engine e;
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    // With the bounds reversed the first argument is returned, as it is for an empty range.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // Seeding again with the same number must repeat the same first draw.
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(MathRules, ClampTestsMinFirst) {
    // With a minimum of 10 above a maximum of 2, 12 is not below the minimum, so the maximum test
    // turns it into 2. For 5 the minimum test applies first and gives 10; testing the maximum
    // first would give 2.
    EXPECT_EQ(mathf::Clamp(12.0f, 10.0f, 2.0f), 2.0f);
    EXPECT_EQ(mathf::Clamp(10.0f, 10.0f, 2.0f), 2.0f);
    EXPECT_EQ(mathf::Clamp(5.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(mathf::Clamp(1.5f, 1.0f, 2.0f), 1.5f);
}
