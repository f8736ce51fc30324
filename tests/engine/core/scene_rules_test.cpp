// Frame phases, scene activation and loading, and re-entrant hooks, observed
// through small recording components and per-phase systems.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/event/Event.h"

using namespace engine;

namespace {

// Steps an engine frame by frame and checks in which frame, phase and order hooks, coroutines,
// events and scene changes happen. Components and systems call Note, which stamps the current
// engine's frame and phase onto an entry in the list that g_rec points to; small helpers then turn
// that list into hook strings, positions or frame-relative sequences for comparison. Many
// table-driven tests build their own Engine per case beside the fixture's, and rely on that newest
// one being Engine::Current(), since object creation and notes both go through it.
constexpr float kDt = 1.0f / 60;

// One observed event; frame is the engine's frameCount at the moment of the note, so it reads 2
// during the second Step.
struct Rec {
    std::string what;
    long long frame;
    Phase phase;
};
// Points at the running fixture's list and is null otherwise, in which case notes are dropped.
std::vector<Rec>* g_rec = nullptr;

// The null test comes before Engine::Current(), so hooks that fire after TearDown neither record
// anything nor ask for a current engine.
void Note(std::string what) {
    if (!g_rec) return;
    Engine& e = Engine::Current();
    g_rec->push_back({std::move(what), e.clock().frameCount, e.currentPhase()});
}

// The table is indexed by the enum's numeric value, so its order must match the order of Phase,
// and a new phase needs its name inserted at the same position.
const char* PhaseName(Phase p) {
    static const char* names[] = {"Clocks",     "SceneWork", "Start",  "Fixed",      "Input",
                                  "MainThread", "Update",    "Media",  "Tweens",     "Routines",
                                  "LateUpdate", "Flush1",    "Render", "EndOfFrame", "Flush2"};
    return names[static_cast<int>(p)];
}

// Records its hooks as "label:hook"; ticks (fixed, update, late) only when asked.
class Probe : public Component {
public:
    explicit Probe(std::string l, bool ticks = false) : label(std::move(l)), ticks_(ticks) {}
    std::string label;
    // Runs after the hook is noted, so a case can act from inside any hook.
    std::function<void(Probe&, std::string_view)> react;

    void Awake() override { Hook("awake"); }
    void OnEnable() override { Hook("enable"); }
    void Start() override { Hook("start"); }
    void FixedUpdate() override { Tick("fixed"); }
    void Update() override { Tick("update"); }
    void LateUpdate() override { Tick("late"); }
    void OnDisable() override { Hook("disable"); }
    void OnDestroy() override { Hook("destroy"); }
    // Has the shape of an event listener, so tests can subscribe a Probe directly; Hooks filters
    // its note out because it is not a lifecycle hook.
    void Heard() { Hook("heard"); }

private:
    // The note is written before the reaction runs, so whatever the reaction causes appears after
    // the hook that caused it.
    void Hook(std::string_view h) {
        Note(label + ":" + std::string(h));
        if (react) react(*this, h);
    }
    // The reaction runs even when ticks_ is false, so a probe can act in its update without adding
    // tick notes to the record.
    void Tick(std::string_view h) {
        if (ticks_) Note(label + ":" + std::string(h));
        if (react) react(*this, h);
    }
    bool ticks_;
};

// Carries no behaviour; it only provides a component on which a test can start a coroutine.
struct Host : Component {};

// The id turns a list of found components into a list of strings whose order can be compared.
struct Tag : Component {
    explicit Tag(std::string i) : id(std::move(i)) {}
    std::string id;
};

// A null parent makes a root object. It is created in the current engine, so a builder or a hook
// calling this reaches the engine under test, whichever test built it.
GameObject* Obj(const std::string& name, GameObject* parent = nullptr) {
    return Engine::Current().CreateObject(name, parent ? parent->transform() : nullptr);
}

Probe* AddProbe(GameObject* o, const std::string& label, bool ticks = false) {
    return o->AddComponent<Probe>(label, ticks);
}

// Lifecycle hooks of one label, space-separated, ticks and event calls left out.
std::string Hooks(const std::vector<Rec>& rec, const std::string& label, bool withStart = true) {
    std::string out;
    // The colon belongs to the prefix, so label "b" does not pick up the entries of "bc".
    const std::string prefix = label + ":";
    for (const Rec& r : rec) {
        // rfind with position 0 can match only at the start, which makes it a starts-with test.
        if (r.what.rfind(prefix, 0) != 0) continue;
        std::string hook = r.what.substr(prefix.size());
        // For example, x:awake, x:enable, x:start, x:update comes out as "awake enable start".
        if (hook == "fixed" || hook == "update" || hook == "late" || hook == "heard") continue;
        if (!withStart && hook == "start") continue;
        if (!out.empty()) out += ' ';
        out += hook;
    }
    return out;
}

// Gives the first match, or -1 when there is none. Since -1 sorts below every real position, an
// order check alone does not show that the entry on the smaller side exists.
int IndexOf(const std::vector<Rec>& rec, const std::string& what) {
    for (std::size_t i = 0; i < rec.size(); ++i)
        if (rec[i].what == what) return static_cast<int>(i);
    return -1;
}

// The pointer refers into rec, so it is valid only until the list grows or is cleared; callers
// read it before stepping the engine again.
const Rec* Find(const std::vector<Rec>& rec, const std::string& what) {
    int i = IndexOf(rec, what);
    return i < 0 ? nullptr : &rec[i];
}

// "what@+k/Phase" with k counted from `base`, for whole-sequence comparisons.
std::vector<std::string> Relative(const std::vector<Rec>& rec, long long base) {
    std::vector<std::string> out;
    for (const Rec& r : rec)
        out.push_back(r.what + "@+" + std::to_string(r.frame - base) + "/" + PhaseName(r.phase));
    return out;
}

// A null object or one without a scene counts as not being there, so callers can pass the result
// of a creation directly.
bool HasScene(const GameObject* o, const std::string& name) {
    return o && o->scene() && o->scene()->name() == name;
}

// Resumes twice within one frame: first in Routines, then in EndOfFrame of that same frame.
Routine NextFrameThenEndOfFrame() {
    co_await NextFrame();
    Note("routine");
    co_await WaitForEndOfFrame();
    Note("eof");
}

// Taking the shared_ptr by value stores it in the coroutine, which keeps the operation alive while
// the routine is suspended.
Routine AwaitOp(std::shared_ptr<AsyncOperation> op) {
    co_await WaitFor(op);
    Note("awaited");
}

// The text is taken by value because the caller's string may be gone by the time the routine
// resumes.
Routine NoteAfterFrames(int frames, std::string what) {
    co_await WaitForFrames(frames);
    Note(std::move(what));
}

// Installs the record list for the length of one test and supplies an engine for tests that need
// just one.
class SceneRules : public ::testing::Test {
protected:
    // Runs after the members are built, so nothing that happens while the engine is constructed
    // gets recorded.
    void SetUp() override {
        g_rec = &rec;
        LogSink::Get().Clear();
    }
    // Comes before the members are destroyed, which keeps the engine's own teardown out of the
    // record.
    void TearDown() override { g_rec = nullptr; }
    void Frame() { engine.Step(kDt); }
    long long FrameCount() { return engine.clock().frameCount; }
    std::string HooksOf(const std::string& label, bool withStart = true) const {
        return Hooks(rec, label, withStart);
    }

    // Declared before the engine, so it is destroyed after it and outlives every object the engine
    // owns.
    std::vector<Rec> rec;
    Engine engine;
};

}  // namespace

// ---- the frame loop ----

TEST_F(SceneRules, FrameRunsItsPhasesInOrder) {
    // Stays false during the warm-up frame, which keeps the systems quiet and, more importantly,
    // keeps the two doomed objects alive until the measured frame.
    bool armed = false;
    const std::pair<Phase, const char*> systems[] = {
        {Phase::Clocks, "Clocks"},         {Phase::SceneWork, "SceneWork"},   {Phase::Fixed, "Fixed"},
        {Phase::Input, "Input"},           {Phase::MainThread, "MainThread"}, {Phase::Media, "Media"},
        {Phase::Tweens, "Tweens"},         {Phase::Routines, "Routines"},     {Phase::Render, "Render"},
        {Phase::EndOfFrame, "EndOfFrame"},
    };
    for (const auto& [phase, name] : systems)
        engine.AddSystem(phase, [&armed, name = name] {
            if (armed) Note(std::string("sys:") + name);
        });

    Probe* p = AddProbe(Obj("p"), "p", true);
    // Two objects are needed to see both flushes: one is destroyed in LateUpdate and goes in
    // Flush1, the other in Render, after that flush has passed, and goes in Flush2.
    Ref<GameObject> doomed1 = Obj("doomed1");
    Ref<GameObject> doomed2 = Obj("doomed2");
    AddProbe(doomed1.Get(), "doomed1");
    AddProbe(doomed2.Get(), "doomed2");
    p->react = [&](Probe&, std::string_view h) {
        if (armed && h == "late") engine.Destroy(doomed1.Get());
    };
    // Destruction is only requested here; the hooks must not show up until Flush2, after the
    // end-of-frame work.
    engine.AddSystem(Phase::Render, [&] {
        if (armed) engine.Destroy(doomed2.Get());
    });
    Frame();  // everything above starts; 1/60 s accumulated, no fixed step yet

    AddProbe(Obj("new"), "new", true);  // activated between frames: starts in the next start phase
    p->StartCoroutine(NextFrameThenEndOfFrame());
    engine.PostMain([] { Note("posted"); });
    rec.clear();
    armed = true;
    Frame();  // 2/60 s accumulated: exactly one fixed step

    std::vector<std::string> seen;
    for (const Rec& r : rec) {
        seen.push_back(r.what + "@" + PhaseName(r.phase));
        // The warm-up was frame 1, so every entry, the resumed coroutine and both flushes
        // included, must carry frame 2.
        EXPECT_EQ(r.frame, 2) << r.what;
    }
    // Beyond the phase order, this fixes the order inside a phase: component ticks, posted calls
    // and coroutines come before the systems registered for the same phase. It also shows that
    // "new" starts before its first fixed step, while p, started in the warm-up, does not start
    // again.
    const std::vector<std::string> expected = {
        "sys:Clocks@Clocks",
        "sys:SceneWork@SceneWork",
        "new:start@Start",
        "p:fixed@Fixed",
        "new:fixed@Fixed",
        "sys:Fixed@Fixed",
        "sys:Input@Input",
        "posted@MainThread",
        "sys:MainThread@MainThread",
        "p:update@Update",
        "new:update@Update",
        "sys:Media@Media",
        "sys:Tweens@Tweens",
        "routine@Routines",
        "sys:Routines@Routines",
        "p:late@LateUpdate",
        "new:late@LateUpdate",
        "doomed1:disable@Flush1",
        "doomed1:destroy@Flush1",
        "sys:Render@Render",
        "eof@EndOfFrame",
        "sys:EndOfFrame@EndOfFrame",
        "doomed2:disable@Flush2",
        "doomed2:destroy@Flush2",
    };
    EXPECT_EQ(seen, expected);
}

// ---- activation: every wake and enable before any start ----

TEST_F(SceneRules, SceneActivationWakesEverythingBeforeAnyStart) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> load;
        bool inFrame;   // activation runs in the next frame's scene work
        bool additive;  // "Loading" stays loaded
    };
    // The same scene is entered by every route, so the checks below are shared and only the two
    // flags vary the expected frame and the fate of "Loading".
    const Case cases[] = {
        {"load now", [](Engine& e) { e.LoadSceneNow("Main"); }, false, false},
        {"single load", [](Engine& e) { e.LoadScene("Main"); }, true, false},
        {"async single", [](Engine& e) { e.LoadSceneAsync("Main", false); }, true, false},
        {"async additive", [](Engine& e) { e.LoadSceneAsync("Main", true); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        // The event and the two variables after it are declared before the engine because builders
        // and reactions hold references to them, and the engine must be destroyed first.
        Event<> ready;
        Ref<GameObject> singleton;
        std::string landedIn;
        Engine e;
        e.RegisterSceneBuilder("Loading", [](Scene&) {
            AddProbe(Obj("loader"), "loader");
            return true;
        });
        e.RegisterSceneBuilder("Main", [&](Scene&) {
            // The tray raises in its start; a character later in the scene
            // subscribed in its wake and must hear it.
            AddProbe(Obj("tray"), "tray")->react = [&](Probe&, std::string_view h) {
                if (h == "start") ready.Raise();
            };
            // c1 is a child object, so its wake also covers scenes that are woken below root
            // level.
            AddProbe(Obj("c1", Obj("chars")), "c1")->react = [&](Probe& self, std::string_view h) {
                if (h == "awake") ready.Add(&self, &Probe::Heard);
            };
            AddProbe(Obj("maker"), "maker")->react = [&](Probe&, std::string_view h) {
                if (h != "awake") return;
                // This root appears in the middle of the scene's wake pass, before maker itself
                // has been enabled.
                GameObject* o = Obj("singleton");
                AddProbe(o, "singleton");
                singleton = o;
                landedIn = o->scene() ? o->scene()->name() : "";
            };
            return true;
        });
        e.ScriptSceneLoad("Main", 1);
        e.LoadSceneNow("Loading");
        e.Step(kDt);
        rec.clear();
        // The frame already finished when the load is asked for; an in-frame activation is
        // expected at this number plus one.
        long long requested = e.clock().frameCount;
        c.load(e);
        // Two frames are enough for every route: the first applies a queued load and runs its
        // starts, the second would expose anything happening late or twice.
        e.StepFrames(2);

        const std::vector<std::string> mine = {"tray", "c1", "maker", "singleton"};
        // lastWake becomes the position of the latest awake or enable and firstStart that of the
        // earliest start, so one comparison covers all pairs. If nothing were recorded the
        // comparison would still hold, but the list of four starts below would not.
        int lastWake = -1;
        int firstStart = static_cast<int>(rec.size());
        std::vector<std::string> starts;
        for (std::size_t i = 0; i < rec.size(); ++i)
            for (const std::string& l : mine) {
                if (rec[i].what == l + ":awake" || rec[i].what == l + ":enable")
                    lastWake = static_cast<int>(i);
                if (rec[i].what == l + ":start") {
                    firstStart = std::min(firstStart, static_cast<int>(i));
                    starts.push_back(l);
                }
            }
        EXPECT_LT(lastWake, firstStart);
        // Eligibility order: the singleton became eligible inside maker's wake.
        EXPECT_EQ(starts, (std::vector<std::string>{"tray", "c1", "singleton", "maker"}));
        EXPECT_GT(IndexOf(rec, "c1:heard"), IndexOf(rec, "tray:start"));
        // Guards the comparison before it with an explicit check that the listener was called at
        // all.
        EXPECT_GE(IndexOf(rec, "c1:heard"), 0);

        const Rec* wake = Find(rec, "tray:awake");
        const Rec* start = Find(rec, "tray:start");
        // Both pointers are dereferenced next, so a missing entry has to end the test here.
        ASSERT_TRUE(wake && start);
        EXPECT_EQ(start->phase, Phase::Start);
        if (c.inFrame) {
            EXPECT_EQ(wake->frame, requested + 1);
            EXPECT_EQ(wake->phase, Phase::SceneWork);
            EXPECT_EQ(start->frame, wake->frame) << "activated in scene work, starts in the same frame";
        } else {
            // Loading between frames wakes the scene immediately, while starts wait for the Start
            // phase of the next frame.
            EXPECT_EQ(start->frame, wake->frame + 1);
        }

        // Roots made during the new scene's wake belong to it.
        EXPECT_EQ(landedIn, "Main");
        ASSERT_NE(e.GetActiveScene(), nullptr);
        EXPECT_EQ(e.GetActiveScene()->name(), "Main");
        EXPECT_EQ(e.IsSceneLoaded("Loading"), c.additive);
        // The record was cleared after the loader had started, so only its removal can appear:
        // both hooks for a replacing load, nothing for an additive one.
        EXPECT_EQ(Hooks(rec, "loader"), c.additive ? "" : "disable destroy");
        if (c.additive) {
            // The singleton was created while Main woke; removing the older scene now shows which
            // of the two scenes really owns it.
            e.UnloadSceneAsync("Loading");
            e.StepFrames(2);
            EXPECT_FALSE(e.IsSceneLoaded("Loading"));
            EXPECT_TRUE(singleton) << "the singleton must not die with the scene that loaded Main";
        }
    }
}

TEST_F(SceneRules, LocationSwitchedOnByARoutineStepCountsFramesToEachEvent) {
    // Local structs cannot use the enclosing function's ordinary variables but can use its
    // statics, so the event pointer and the value are static and are set afresh on each run.
    static Event<>* sceneDone = nullptr;
    static int bounds = 0;
    // Spreads the sequence over frames: the objects are switched on in Routines of one frame, get
    // their Start in the next, and the event is raised in that next frame's Routines. By then
    // listeners that subscribe in their Start are in place.
    struct Switcher : Component {
        Ref<GameObject> location;
        void Start() override { StartCoroutine(Run()); }
        Routine Run() {
            co_await NextFrame();
            Note("switch on");
            location->SetActive(true);
            co_await NextFrame();
            Note("LoadSceneDone");
            sceneDone->Raise();
        }
    };
    // Starts in the first frame, long before the switched-on objects, so it subscribes first and
    // is expected to hear the event first.
    struct CameraRig : Component {
        void Start() override { sceneDone->Add(this, &CameraRig::OnDone); }
        void OnDone() {
            Note("camera:heard");
            StartCoroutine(Place());
        }
        // Begun from inside the Routines phase, it still reaches the end of that same frame.
        Routine Place() {
            co_await WaitForEndOfFrame();
            Note("camera placed");
        }
    };
    struct Bounds : Component {
        void Start() override {
            Note("bounds:start");
            sceneDone->Add(this, &Bounds::OnDone);
        }
        void OnDone() {
            // Stored during the raise at +1, so a reader at +2 sees 5 and an earlier one would see
            // 0.
            bounds = 5;
            Note("bounds:heard");
        }
    };
    struct Item : Component {
        void Start() override {
            Note("item:start");
            StartCoroutine(Init());
        }
        // Begun in the Start phase, its wait for the next frame must not be satisfied by the
        // Routines phase of the same frame; it resumes at +2.
        Routine Init() {
            co_await NextFrame();
            Note("item resumed, bounds " + std::to_string(bounds));
        }
    };
    struct LateListener : Component {
        void Start() override { sceneDone->Add(this, &LateListener::OnDone); }
        void OnDone() { Note("late:heard"); }
    };

    Event<> done;
    sceneDone = &done;
    bounds = 0;
    GameObject* location = Obj("location");
    // Deactivated before the children are attached, so none of them can start until the switcher
    // turns the branch on.
    location->SetActive(false);
    Obj("bounds", location)->AddComponent<Bounds>();
    Obj("item", location)->AddComponent<Item>();
    Obj("late", location)->AddComponent<LateListener>();
    Obj("camera")->AddComponent<CameraRig>();
    Obj("game")->AddComponent<Switcher>()->location = location;
    // Frame 1 starts the switcher, frame 2 switches the location on, frame 3 starts the children
    // and raises the event, and frame 4 resumes the item.
    engine.StepFrames(4);

    const Rec* on = Find(rec, "switch on");
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->phase, Phase::Routines);
    EXPECT_EQ(Relative(rec, on->frame), (std::vector<std::string>{
                                            "switch on@+0/Routines",
                                            "bounds:start@+1/Start",
                                            "item:start@+1/Start",
                                            "LoadSceneDone@+1/Routines",
                                            "camera:heard@+1/Routines",
                                            "bounds:heard@+1/Routines",
                                            "late:heard@+1/Routines",
                                            "camera placed@+1/EndOfFrame",
                                            "item resumed, bounds 5@+2/Routines",
                                        }));
    // The event is a local of this test, so the static pointer is cleared before it goes out of
    // scope.
    sceneDone = nullptr;
}

// ---- re-entrant hooks ----

TEST_F(SceneRules, HooksMayChangeObjectsWhileASceneActivates) {
    // Shared between the builder, which fills it, and the reaction, which uses it. Wakes run after
    // the builder has returned, so a's wake already finds b, bc and c here.
    struct Objs {
        Ref<GameObject> a, b, bc, c, made;
    };
    struct Case {
        const char* name;
        std::function<void(Objs&)> inWakeOfA;
        // An empty string requires that the object ran no hook at all; a label left out of the map
        // is not checked.
        std::map<std::string, std::string> hooks;  // without starts
        std::vector<std::string> startInLoadFrame;
    };
    // The entries separate two kinds of removal. A requested destroy of b lets it wake and then
    // takes it away with disable and destroy, whereas an immediate one removes it before it ever
    // woke, so no hook runs. Likewise a root deactivated before its turn never wakes, but one that
    // deactivates itself in its awake has woken and only misses its enable.
    const Case cases[] = {
        {"deactivates a later root",
         [](Objs& o) { o.b->SetActive(false); },
         {{"a", "awake enable"}, {"b", ""}, {"bc", ""}, {"c", ""}},
         {"a"}},
        {"activates an inactive root",
         [](Objs& o) { o.c->SetActive(true); },
         {{"a", "awake enable"}, {"b", "awake enable"}, {"bc", "awake enable"}, {"c", "awake enable"}},
         {"a", "b", "bc", "c"}},
        {"destroys a later root",
         [](Objs& o) { Engine::Current().Destroy(o.b.Get()); },
         {{"a", "awake enable"},
          {"b", "awake enable disable destroy"},
          {"bc", "awake enable disable destroy"}},
         {"a"}},
        {"destroys a later root at once",
         [](Objs& o) { Engine::Current().DestroyImmediate(o.b.Get()); },
         {{"a", "awake enable"}, {"b", ""}, {"bc", ""}, {"c", ""}},
         {"a"}},
        {"creates a root",
         [](Objs& o) {
             // The new object wakes inside a's wake, so it becomes eligible first and its start
             // comes before a's.
             o.made = Obj("made");
             AddProbe(o.made.Get(), "made");
         },
         {{"a", "awake enable"}, {"made", "awake enable"}, {"b", "awake enable"}},
         {"made", "a", "b"}},
        {"deactivates its own root",
         [](Objs& o) { o.a->SetActive(false); },
         {{"a", "awake"}, {"b", "awake enable"}, {"bc", "awake enable"}},
         {"b", "bc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        Objs objs;
        Engine e;
        e.RegisterSceneBuilder("Main", [&](Scene&) {
            objs.a = Obj("a");
            AddProbe(objs.a.Get(), "a")->react = [&](Probe&, std::string_view h) {
                if (h == "awake") c.inWakeOfA(objs);
            };
            objs.b = Obj("b");
            AddProbe(objs.b.Get(), "b");
            objs.bc = Obj("bc", objs.b.Get());
            AddProbe(objs.bc.Get(), "bc");
            objs.c = Obj("c");
            AddProbe(objs.c.Get(), "c");
            // Still inside the builder, so c enters the activation inactive and stays without
            // hooks unless a case turns it on.
            objs.c->SetActive(false);
            return true;
        });
        // The request is made between frames and applied in the next one, hence the plus one.
        long long loadFrame = e.clock().frameCount + 1;
        e.LoadScene("Main");
        // The frames after the load let requested destroys finish and would reveal repeated hooks.
        e.StepFrames(3);
        for (const auto& [label, hooks] : c.hooks) EXPECT_EQ(Hooks(rec, label, false), hooks) << label;
        for (const std::string& label : c.startInLoadFrame) {
            const Rec* s = Find(rec, label + ":start");
            ASSERT_NE(s, nullptr) << label;
            EXPECT_EQ(s->frame, loadFrame) << label;
        }
        // Only the case that creates a root fills this Ref; the new root has to belong to the
        // scene being woken.
        if (objs.made) {
            EXPECT_TRUE(HasScene(objs.made.Get(), "Main"));
        }
    }
}

TEST_F(SceneRules, HooksMayChangeObjectsDuringTheDestroyFlush) {
    struct Objs {
        Ref<GameObject> x, xc, y, z, w;
    };
    struct Case {
        const char* name;
        // The point in x's removal at which the case acts: "disable" while x is being switched
        // off, "destroy" once that is over.
        const char* hookOfX;
        std::function<void(Objs&)> act;
        std::map<std::string, std::string> hooks;
        // Names missing from this set must be gone at the end. xc never appears, because it always
        // goes with its parent x.
        std::set<std::string> alive;
    };
    // The full life of an object that started and was then removed. Comparing whole strings also
    // catches a hook that runs twice.
    const std::string gone = "awake enable start disable destroy";
    // The flush is working through x when each action happens. Objects destroyed from a hook must
    // still get their hooks exactly once, ones created or activated must go on to start, and y,
    // when only deactivated, must be disabled but stay alive.
    const Case cases[] = {
        {"destroys another object",
         "destroy",
         [](Objs& o) { Engine::Current().Destroy(o.y.Get()); },
         {{"x", gone}, {"y", gone}},
         {"z"}},
        {"destroys another object at once",
         "destroy",
         [](Objs& o) { Engine::Current().DestroyImmediate(o.y.Get()); },
         {{"y", gone}},
         {"z"}},
        {"destroys its own object again",
         "destroy",
         [](Objs& o) {
             Engine::Current().Destroy(o.x.Get());
             Engine::Current().DestroyImmediate(o.x.Get());
         },
         {{"x", gone}, {"xc", gone}},
         {"y", "z"}},
        {"destroys its child at once",
         "disable",
         [](Objs& o) { Engine::Current().DestroyImmediate(o.xc.Get()); },
         {{"x", gone}, {"xc", gone}},
         {"y", "z"}},
        {"creates a root object",
         "destroy",
         [](Objs& o) {
             o.w = Obj("w");
             AddProbe(o.w.Get(), "w");
         },
         {{"w", "awake enable start"}},
         {"y", "z", "w"}},
        {"activates another object",
         "destroy",
         [](Objs& o) { o.z->SetActive(true); },
         {{"z", "awake enable start"}},
         {"y", "z"}},
        {"deactivates another object",
         "disable",
         [](Objs& o) { o.y->SetActive(false); },
         {{"y", "awake enable start disable"}},
         {"y", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        Objs objs;
        Engine e;
        objs.x = Obj("x");
        objs.xc = Obj("xc", objs.x.Get());
        objs.y = Obj("y");
        objs.z = Obj("z");
        // Switched off before its probe is attached, so z has no hooks at all until the activating
        // case turns it on.
        objs.z->SetActive(false);
        // Limits the action to one run even if the hook were entered again, and is checked at the
        // end so a case cannot pass without having acted.
        bool fired = false;
        AddProbe(objs.x.Get(), "x")->react = [&](Probe&, std::string_view h) {
            if (h != c.hookOfX || fired) return;
            fired = true;
            c.act(objs);
        };
        AddProbe(objs.xc.Get(), "xc");
        AddProbe(objs.y.Get(), "y");
        AddProbe(objs.z.Get(), "z");
        // Lets x and y start first, since the expected strings contain a start before the disable.
        e.Step(kDt);
        e.Destroy(objs.x.Get());
        // The first frame flushes x; the following ones give a created or activated object its
        // start and let a nested destroy request complete.
        e.StepFrames(3);
        EXPECT_TRUE(fired);
        for (const auto& [label, hooks] : c.hooks) EXPECT_EQ(Hooks(rec, label), hooks) << label;
        const std::pair<const char*, Ref<GameObject>*> all[] = {
            {"x", &objs.x}, {"xc", &objs.xc}, {"y", &objs.y}, {"z", &objs.z}};
        for (const auto& [name, ref] : all)
            EXPECT_EQ(static_cast<bool>(*ref), c.alive.count(name) > 0) << name;
        // w exists in a single case; in the others its Ref was never filled and reads as false,
        // which matches its absence from the set.
        EXPECT_EQ(static_cast<bool>(objs.w), c.alive.count("w") > 0);
    }
}

TEST_F(SceneRules, ListenerMayDestroyItsOwnObjectWhileBeingCalled) {
    // Removes its own object from inside the listener call, which is the moment when the event is
    // still walking its list.
    struct SelfDestroyer : Component {
        bool immediate = false;
        void Heard() {
            Note("a:heard");
            // Nothing of this component is touched after the call below.
            if (immediate)
                Engine::Current().DestroyImmediate(gameObject());
            else
                Engine::Current().Destroy(gameObject());
        }
        void OnDisable() override { Note("a:disable"); }
        void OnDestroy() override { Note("a:destroy"); }
    };
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "at once" : "deferred");
        rec.clear();
        Event<> ev;
        // Uses the fixture's engine for both passes, unlike the event, which is new in each pass.
        auto* a = Obj("a")->AddComponent<SelfDestroyer>();
        a->immediate = immediate;
        Ref<GameObject> aObj = a->gameObject();
        Probe* b = AddProbe(Obj("b"), "b");
        Probe* c = AddProbe(Obj("c"), "c");
        ev.Add(a, &SelfDestroyer::Heard);
        ev.Add(b, &Probe::Heard);
        ev.Add(c, &Probe::Heard);
        // Drops the awake and enable notes of the probes, leaving only what the raise causes.
        rec.clear();
        ev.Raise();
        std::vector<std::string> first;
        for (const Rec& r : rec) first.push_back(r.what);
        // When removed at once, a's disable and destroy fall between its own call and the next
        // listener's, and b and c must still be called. When deferred, the raise shows just the
        // three calls.
        if (immediate) {
            EXPECT_EQ(first,
                      (std::vector<std::string>{"a:heard", "a:disable", "a:destroy", "b:heard", "c:heard"}));
            EXPECT_FALSE(aObj);
        } else {
            EXPECT_EQ(first, (std::vector<std::string>{"a:heard", "b:heard", "c:heard"}));
            EXPECT_TRUE(aObj) << "removal waits for the flush";
        }
        // Stepping a frame runs the flush, so after it both variants are in the same state.
        Frame();
        EXPECT_FALSE(aObj);
        rec.clear();
        ev.Raise();
        std::vector<std::string> second;
        for (const Rec& r : rec) second.push_back(r.what);
        EXPECT_EQ(second, (std::vector<std::string>{"b:heard", "c:heard"}));
        // Two entries remain of three: the destroyed listener is no longer counted, so its
        // subscription does not linger in the event.
        EXPECT_EQ(ev.size(), 2u);
        // Both passes share one engine, so these two are removed before the next pass adds its own
        // a, b and c.
        engine.Destroy(b->gameObject());
        engine.Destroy(c->gameObject());
        Frame();
    }
}

// ---- scene loads ----

TEST_F(SceneRules, SingleLoadAppliesNextFrameAfterPendingStarts) {
    bool armed = false;
    Ref<GameObject> keeper;
    engine.RegisterSceneBuilder("A", [&](Scene&) {
        AddProbe(Obj("old"), "old")->react = [&](Probe&, std::string_view h) {
            if (!armed || h != "update") return;
            // Cleared first so that later updates of the same object cannot ask for the load
            // again.
            armed = false;
            // A persistent singleton made this frame marks itself at its start.
            keeper = Obj("keeper");
            AddProbe(keeper.Get(), "keeper")->react = [](Probe& self, std::string_view hook) {
                if (hook == "start") Engine::Current().DontDestroyOnLoad(self.gameObject());
            };
            Engine::Current().LoadScene("B");
        };
        return true;
    });
    engine.RegisterSceneBuilder("Extra", [](Scene&) {
        AddProbe(Obj("extra"), "extra");
        return true;
    });
    engine.RegisterSceneBuilder("B", [](Scene&) {
        AddProbe(Obj("new"), "new");
        return true;
    });
    engine.ScriptSceneLoad("Extra", 1);
    engine.LoadSceneNow("A");
    engine.LoadSceneAsync("Extra", true);
    // One frame brings in Extra, which was scripted to need a single frame.
    Frame();
    // The additive load made Extra the active scene; switching back puts keeper into A, a scene
    // the coming load removes.
    engine.SetActiveScene("A");
    rec.clear();
    armed = true;
    Frame();  // frame N: the load is requested from an update
    // The load was requested during this frame, yet the checks below still find A loaded and
    // active with none of its hooks run.
    long long n = FrameCount();
    EXPECT_EQ(engine.GetActiveScene()->name(), "A");
    EXPECT_TRUE(engine.IsSceneLoaded("A"));
    EXPECT_EQ(HooksOf("old"), "");
    EXPECT_EQ(HooksOf("new"), "");
    rec.clear();
    Frame();
    // keeper's outstanding start is run in SceneWork, ahead of the Start phase and ahead of any
    // removal. That gives it the chance to mark itself persistent; with a start in the normal
    // phase it would have been destroyed along with A. Both loaded scenes then go, in load order,
    // before B wakes.
    EXPECT_EQ(Relative(rec, n), (std::vector<std::string>{
                                    "keeper:start@+1/SceneWork",
                                    "old:disable@+1/SceneWork",
                                    "old:destroy@+1/SceneWork",
                                    "extra:disable@+1/SceneWork",
                                    "extra:destroy@+1/SceneWork",
                                    "new:awake@+1/SceneWork",
                                    "new:enable@+1/SceneWork",
                                    "new:start@+1/Start",
                                }));
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->scene(), engine.persistentScene());
    EXPECT_EQ(engine.GetActiveScene()->name(), "B");
    // The persistent scene holding keeper is not listed among the loaded scenes, so B is the only
    // entry.
    ASSERT_EQ(engine.LoadedScenes().size(), 1u);
    EXPECT_EQ(engine.LoadedScenes()[0]->name(), "B");
}

TEST_F(SceneRules, LoadingAMissingOrBrokenSceneLogsAndKeepsTheLoadedOne) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> load;
    };
    const Case cases[] = {
        {"single load of a missing scene", [](Engine& e) { e.LoadScene("Missing"); }},
        {"single load of a broken scene", [](Engine& e) { e.LoadScene("Broken"); }},
        {"load now of a missing scene", [](Engine& e) { EXPECT_EQ(e.LoadSceneNow("Missing"), nullptr); }},
        {"async single load of a missing scene", [](Engine& e) { e.LoadSceneAsync("Missing", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        Engine e;
        e.RegisterSceneBuilder("A", [](Scene&) {
            AddProbe(Obj("a"), "a");
            return true;
        });
        e.RegisterSceneBuilder("Broken", [](Scene&) {
            // Leaves an object behind before reporting failure, so the failed load has something
            // partial to discard.
            Obj("half-built");
            return false;
        });
        e.LoadSceneNow("A");
        e.Step(kDt);
        LogSink::Get().Clear();
        c.load(e);
        // More frames than the load needs, so a delayed removal of A would also show.
        e.StepFrames(5);
        bool logged = false;
        // Any error line will do here; the wording differs with the kind of load and is not part
        // of this check.
        for (const LogLine& l : LogSink::Get().Lines()) logged |= l.level == LogLevel::Error;
        EXPECT_TRUE(logged);
        EXPECT_TRUE(e.IsSceneLoaded("A"));
        EXPECT_TRUE(e.GetActiveScene() && e.GetActiveScene()->name() == "A");
        // No disable or destroy in the string means that A was never taken down, not even for a
        // moment.
        EXPECT_EQ(Hooks(rec, "a"), "awake enable start");
    }
}

TEST_F(SceneRules, HeldAsyncLoadStopsAtNinetyThenActivatesAfterAllowed) {
    struct Case {
        const char* name;
        int frames;
        // Progress to report per frame; when empty, the frame count sets the pace.
        std::vector<float> script;
        std::vector<float> progress;  // after each frame while held
    };
    // Loading fills only 0.9 of the range, the rest being activation. Three frames therefore add
    // 0.3 each and then stay at 0.9, a single frame reaches 0.9 at once, and a list is played back
    // one value per frame before holding its last.
    const Case cases[] = {
        {"three frames", 3, {}, {0.3f, 0.6f, 0.9f, 0.9f, 0.9f}},
        {"one frame", 1, {}, {0.9f, 0.9f, 0.9f}},
        {"progress list", 0, {0.1f, 0.1f, 0.5f, 0.9f}, {0.1f, 0.1f, 0.5f, 0.9f, 0.9f, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        Engine e;
        e.RegisterSceneBuilder("Start", [](Scene&) {
            Obj("boot");
            return true;
        });
        e.RegisterSceneBuilder("Main", [](Scene&) {
            AddProbe(Obj("m"), "m");
            return true;
        });
        e.ScriptSceneLoad("Main", c.frames, c.script);
        e.LoadSceneNow("Start");
        // The host lives in the scene loaded first, which survives because the load is additive,
        // so its coroutine can wait across the whole load.
        auto* host = Obj("host")->AddComponent<Host>();
        e.Step(kDt);

        auto op = e.LoadSceneAsync("Main", true);
        // Set before the first step; otherwise the scene would activate as soon as it had loaded.
        op->allowSceneActivation = false;
        int callbacks = 0;
        op->OnCompleted([&](AsyncOperation& done) {
            ++callbacks;
            Note("completed");
            EXPECT_TRUE(done.isDone);
            EXPECT_FLOAT_EQ(done.progress, 1.0f);
        });
        host->StartCoroutine(AwaitOp(op));
        for (std::size_t i = 0; i < c.progress.size(); ++i) {
            e.Step(kDt);
            EXPECT_NEAR(op->progress, c.progress[i], 1e-5) << "held frame " << i;
            EXPECT_FALSE(op->isDone);
        }
        // Nothing noted means that the new scene did not wake, the callback did not run and the
        // waiting coroutine did not resume.
        EXPECT_TRUE(rec.empty());
        EXPECT_EQ(e.GetActiveScene()->name(), "Start");

        op->allowSceneActivation = true;
        long long allowed = e.clock().frameCount;
        // Giving permission changes nothing by itself; the activation happens when the engine is
        // next stepped.
        EXPECT_FALSE(op->isDone);
        e.StepFrames(2);
        EXPECT_TRUE(op->isDone);
        EXPECT_FLOAT_EQ(op->progress, 1.0f);
        EXPECT_EQ(callbacks, 1);
        std::vector<std::string> seq = Relative(rec, allowed);
        // Removed so the remaining order can be compared exactly. Only this frame and phase match,
        // so a completion noted at any other time stays in the list and fails the comparison. Its
        // place after the enable is checked separately below.
        std::erase(seq, "completed@+1/SceneWork");
        // The coroutine resumes in the frame of the activation itself, after the new object's
        // start.
        EXPECT_EQ(seq, (std::vector<std::string>{"m:awake@+1/SceneWork", "m:enable@+1/SceneWork",
                                                 "m:start@+1/Start", "awaited@+1/Routines"}));
        EXPECT_GT(IndexOf(rec, "completed"), IndexOf(rec, "m:enable"));
        const Rec* completed = Find(rec, "completed");
        ASSERT_NE(completed, nullptr);
        EXPECT_EQ(completed->frame, allowed + 1);
        EXPECT_EQ(e.GetActiveScene()->name(), "Main");
        EXPECT_TRUE(e.IsSceneLoaded("Start"));
    }
}

TEST_F(SceneRules, SceneOperationsWaitBehindAHeldLoad) {
    for (const char* name : {"A", "B", "C"})
        engine.RegisterSceneBuilder(name, [name](Scene&) {
            AddProbe(Obj(name), name);
            return true;
        });
    engine.ScriptSceneLoad("B", 2);
    engine.ScriptSceneLoad("C", 1);
    engine.LoadSceneNow("A");
    // The first of three queued operations; while it is held, the two after it must not begin.
    auto held = engine.LoadSceneAsync("B", true);
    held->allowSceneActivation = false;
    auto next = engine.LoadSceneAsync("C", true);
    auto unload = engine.UnloadSceneAsync("A");
    ASSERT_TRUE(unload);
    // B needs 2 frames and C 1, so ten would be plenty for both; whatever is unfinished is waiting
    // on the hold.
    engine.StepFrames(10);
    EXPECT_NEAR(held->progress, 0.9f, 1e-5);
    EXPECT_FALSE(held->isDone);
    // Zero, and not a partial value, shows that C's loading has not even begun while it queues.
    EXPECT_EQ(next->progress, 0.0f);
    EXPECT_FALSE(next->isDone);
    EXPECT_FALSE(unload->isDone);
    EXPECT_FALSE(engine.IsSceneLoaded("C"));
    // The queued unload has not touched A, which is still running normally.
    EXPECT_EQ(HooksOf("A"), "awake enable start");
    EXPECT_EQ(HooksOf("C"), "");

    held->allowSceneActivation = true;
    long long allowed = FrameCount();
    engine.StepFrames(5);
    EXPECT_TRUE(held->isDone && next->isDone && unload->isDone);
    const Rec* b = Find(rec, "B:awake");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->frame, allowed + 1);
    // Together with the next check this fixes the order of the requests: B activates, then C, and
    // only then is A destroyed.
    EXPECT_LT(IndexOf(rec, "B:awake"), IndexOf(rec, "C:awake"));
    EXPECT_LT(IndexOf(rec, "C:awake"), IndexOf(rec, "A:destroy"));
    EXPECT_FALSE(engine.IsSceneLoaded("A"));
}

TEST_F(SceneRules, UnloadDestroysWithHooksInALaterFrame) {
    struct Case {
        const char* name;
        const char* unload;
        // Names both the scene expected to be active at the end and the one whose objects must be
        // left alone.
        const char* activeAfter;
    };
    const Case cases[] = {
        {"the inactive scene", "Loading", "Main"},
        {"the active scene", "Main", "Loading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        Engine e;
        for (const char* name : {"Loading", "Main"})
            e.RegisterSceneBuilder(name, [name](Scene&) {
                AddProbe(Obj(name), name);
                return true;
            });
        e.ScriptSceneLoad("Main", 1);
        e.LoadSceneNow("Loading");
        e.LoadSceneAsync("Main", true);
        e.StepFrames(2);
        // The additive load made Main active, which is what tells the two cases apart.
        ASSERT_EQ(e.GetActiveScene()->name(), "Main");
        long long requested = e.clock().frameCount;
        auto op = e.UnloadSceneAsync(c.unload);
        ASSERT_TRUE(op);
        EXPECT_FALSE(op->isDone);
        // Asking for the unload runs no hooks; they have to wait until frames are stepped.
        EXPECT_EQ(Hooks(rec, c.unload), "awake enable start");
        e.StepFrames(2);
        EXPECT_TRUE(op->isDone);
        EXPECT_EQ(Hooks(rec, c.unload), "awake enable start disable destroy");
        const Rec* destroyed = Find(rec, std::string(c.unload) + ":destroy");
        ASSERT_NE(destroyed, nullptr);
        EXPECT_GT(destroyed->frame, requested);
        EXPECT_FALSE(e.IsSceneLoaded(c.unload));
        EXPECT_EQ(Hooks(rec, c.activeAfter), "awake enable start");
        ASSERT_NE(e.GetActiveScene(), nullptr);
        // When the active scene is the one removed, the remaining scene takes over, so there is
        // still an active one.
        EXPECT_EQ(e.GetActiveScene()->name(), c.activeAfter);
        // Creating a root checks the outcome in practice: it must land in the scene reported as
        // active.
        EXPECT_TRUE(HasScene(Obj("late root"), c.activeAfter));
    }
}

TEST_F(SceneRules, UnloadOfAnUnloadedSceneLogsAndReturnsNoOperation) {
    engine.RegisterSceneBuilder("A", [](Scene&) {
        AddProbe(Obj("a"), "a");
        return true;
    });
    engine.LoadSceneNow("A");
    // There is nothing to wait for, so the caller gets a null operation and has to test for it
    // before use.
    EXPECT_EQ(engine.UnloadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(LogSink::Get().Contains("UnloadSceneAsync: scene 'Nope' is not loaded", LogLevel::Error));
    engine.StepFrames(2);
    EXPECT_TRUE(engine.IsSceneLoaded("A"));
    EXPECT_EQ(HooksOf("a"), "awake enable start");
}

TEST_F(SceneRules, RootsMadeByDestroyHooksDuringAnUnloadAreNotLostSilently) {
    // A listener holder re-creates itself when destroyed unless the
    // application quits; an unload must not drop the new one without hooks.
    struct Case {
        const char* name;
        std::function<void(Engine&)> unload;
    };
    const Case cases[] = {
        {"single load", [](Engine& e) { e.LoadScene("B"); }},
        {"unload of the active scene", [](Engine& e) { e.UnloadSceneAsync("A"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        Ref<GameObject> made;
        Engine e;
        e.RegisterSceneBuilder("A", [&](Scene&) {
            AddProbe(Obj("holder"), "holder")->react = [&](Probe&, std::string_view h) {
                // Acts once at most, since made is filled by then, and not while the application
                // is quitting, so engine teardown creates no further holders.
                if (h != "destroy" || Engine::Current().isQuitting() || made) return;
                made = Obj("holder2");
                AddProbe(made.Get(), "holder2");
            };
            return true;
        });
        e.RegisterSceneBuilder("B", [](Scene&) {
            Obj("b");
            return true;
        });
        e.ScriptSceneLoad("A", 1);
        e.LoadSceneNow("B");
        e.LoadSceneAsync("A", true);  // A is active once it activates
        e.StepFrames(2);
        // New roots go into the active scene, so the holder re-created during the removal only
        // meets the situation under test if that scene is A.
        ASSERT_EQ(e.GetActiveScene()->name(), "A");
        c.unload(e);
        e.StepFrames(3);
        ASSERT_NE(IndexOf(rec, "holder:destroy"), -1);
        std::string hooks = Hooks(rec, "holder2");
        // Two outcomes are accepted: the new holder is still alive, or it was removed after
        // running its complete set of hooks. Vanishing after just "awake enable" is what fails.
        EXPECT_TRUE(made || hooks == "awake enable disable destroy")
            << "the new holder was freed after only: " << hooks;
        if (made) {
            // Surviving is not enough; the scene that holds it must be loaded and not the one just
            // removed.
            EXPECT_TRUE(made->scene() && made->scene()->isLoaded());
        }
    }
}

TEST_F(SceneRules, PersistentObjectsSurviveASingleLoad) {
    Ref<GameObject> keep, gone;
    engine.RegisterSceneBuilder("A", [&](Scene&) {
        keep = Obj("keep");
        AddProbe(keep.Get(), "keep", true);
        // Only the parent is marked persistent, so this child shows that the whole branch moves
        // with it.
        AddProbe(Obj("kc", keep.Get()), "kc");
        gone = Obj("gone");
        AddProbe(gone.Get(), "gone");
        return true;
    });
    engine.RegisterSceneBuilder("B", [](Scene&) {
        Obj("b");
        return true;
    });
    engine.LoadSceneNow("A");
    Frame();
    engine.DontDestroyOnLoad(keep.Get());
    engine.DontDestroyOnLoad(keep.Get());  // a second call changes nothing
    // The load is applied in the first of the stepped frames and the wait lasts three, so the
    // routine has to stay suspended across the load to finish.
    keep->GetComponent<Probe>()->StartCoroutine(NoteAfterFrames(3, "keep routine"));
    engine.LoadScene("B");
    long long loadFrame = FrameCount() + 1;
    engine.StepFrames(4);

    ASSERT_TRUE(keep);
    EXPECT_FALSE(gone);
    EXPECT_EQ(HooksOf("keep"), "awake enable start");
    EXPECT_EQ(HooksOf("kc"), "awake enable start");
    EXPECT_EQ(HooksOf("gone"), "awake enable start disable destroy");
    EXPECT_EQ(keep->scene(), engine.persistentScene());
    // One root: the second marking added no duplicate, and the child is not counted as a root of
    // its own.
    EXPECT_EQ(engine.persistentScene()->rootCount(), 1);
    // A lookup by path still finds the branch after it has left its original scene.
    EXPECT_EQ(engine.FindByPath("keep/kc"), keep->transform()->GetChild(0)->gameObject());
    EXPECT_GT(rec.back().frame, loadFrame);
    EXPECT_EQ(rec.back().what, "keep:late") << "still updating after the load";
    EXPECT_NE(IndexOf(rec, "keep routine"), -1);
}

TEST_F(SceneRules, DestroyRequestsOnAPendingObjectRunHooksOnce) {
    using Request = std::function<void(Engine&, GameObject * o, Probe * p, GameObject * oc)>;
    // Builds a reaction that asks for removal again from within a given hook, through the object
    // and the component, and optionally at once. The two arguments are copied into the reaction
    // because it is called long after this function has returned.
    auto destroyFrom = [](const char* hook, bool alsoImmediate) {
        return [hook, alsoImmediate](Probe& self, std::string_view h) {
            if (h != hook) return;
            Engine::Current().Destroy(self.gameObject());
            Engine::Current().Destroy(&self);
            if (alsoImmediate) Engine::Current().DestroyImmediate(self.gameObject());
        };
    };
    struct Case {
        const char* name;
        Request request;
    };
    // Each entry asks for the same removal by two overlapping routes. Whatever the combination, o
    // and its child must be gone after one frame and have run disable and destroy exactly once.
    const Case cases[] = {
        {"twice",
         [](Engine& e, GameObject* o, Probe*, GameObject*) {
             e.Destroy(o);
             e.Destroy(o);
         }},
        {"object, then its component",
         [](Engine& e, GameObject* o, Probe* p, GameObject*) {
             e.Destroy(o);
             e.Destroy(p);
         }},
        {"component, then its object",
         [](Engine& e, GameObject* o, Probe* p, GameObject*) {
             e.Destroy(p);
             e.Destroy(o);
         }},
        {"child, then parent",
         [](Engine& e, GameObject* o, Probe*, GameObject* oc) {
             e.Destroy(oc);
             e.Destroy(o);
         }},
        {"parent, then child",
         [](Engine& e, GameObject* o, Probe*, GameObject* oc) {
             e.Destroy(o);
             e.Destroy(oc);
         }},
        {"pending, then at once",
         [](Engine& e, GameObject* o, Probe*, GameObject*) {
             e.Destroy(o);
             e.DestroyImmediate(o);
         }},
        {"delayed, then now",
         [](Engine& e, GameObject* o, Probe*, GameObject*) {
             e.Destroy(o, 0.05f);
             e.Destroy(o);
         }},
        {"now, then delayed",
         [](Engine& e, GameObject* o, Probe*, GameObject*) {
             e.Destroy(o);
             e.Destroy(o, 0.05f);
         }},
        {"again from its disable hook",
         [&](Engine& e, GameObject* o, Probe* p, GameObject*) {
             p->react = destroyFrom("disable", false);
             e.Destroy(o);
         }},
        {"again from its destroy hook",
         [&](Engine& e, GameObject* o, Probe* p, GameObject*) {
             p->react = destroyFrom("destroy", true);
             e.Destroy(o);
         }},
        {"from its disable hook after deactivation",
         [&](Engine&, GameObject* o, Probe* p, GameObject*) {
             // Deactivating runs the disable hook, and the removal requested inside it must not
             // run that hook a second time.
             p->react = destroyFrom("disable", false);
             o->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        Engine e;
        GameObject* o = Obj("o");
        Probe* p = AddProbe(o, "o");
        GameObject* oc = Obj("oc", o);
        AddProbe(oc, "oc");
        // The raw pointers cannot be used once the objects are gone, so these Refs are what the
        // checks read.
        Ref<GameObject> ref(o), childRef(oc);
        e.Step(kDt);
        c.request(e, o, p, oc);
        e.Step(kDt);
        EXPECT_FALSE(ref);
        EXPECT_FALSE(childRef);
        // The delayed requests were due after 0.05 s. Running 0.2 s more passes that point, so a
        // leftover timer acting on the removed object would show as extra hooks.
        e.StepSeconds(0.2f);
        EXPECT_EQ(Hooks(rec, "o"), "awake enable start disable destroy");
        EXPECT_EQ(Hooks(rec, "oc"), "awake enable start disable destroy");
    }
}

TEST_F(SceneRules, FindVisitsScenesInLoadOrderThenPersistentObjects) {
    engine.RegisterSceneBuilder("A", [](Scene&) {
        GameObject* a1 = Obj("a1");
        // Two tags on one object are expected in the order in which they were added.
        a1->AddComponent<Tag>("a1.0");
        a1->AddComponent<Tag>("a1.1");
        GameObject* a1c = Obj("a1c", a1);
        a1c->AddComponent<Tag>("a1c");
        // An inactive object below an active one: its own tag must be left out while the rest of
        // the branch is found.
        GameObject* hidden = Obj("hidden", a1c);
        hidden->AddComponent<Tag>("inactive child");
        hidden->SetActive(false);
        GameObject* a2 = Obj("a2");
        a2->AddComponent<Tag>("inactive root");
        Obj("a2c", a2)->AddComponent<Tag>("under inactive root");
        a2->SetActive(false);
        // A disabled component on an active object is still found; only inactivity of the object
        // or of a parent hides a tag.
        Obj("a3")->AddComponent<Tag>("disabled")->SetEnabled(false);
        return true;
    });
    engine.RegisterSceneBuilder("B", [](Scene&) {
        Obj("b1")->AddComponent<Tag>("b1");
        return true;
    });
    engine.ScriptSceneLoad("B", 1);
    engine.LoadSceneNow("A");
    // Created before B is loaded, yet expected last, because persistent objects come after all
    // loaded scenes regardless of age.
    GameObject* p = Obj("p");
    p->AddComponent<Tag>("persistent");
    engine.DontDestroyOnLoad(p);
    engine.LoadSceneAsync("B", true);
    Frame();
    engine.SetActiveScene("B");  // the active scene does not change the order

    std::vector<std::string> ids;
    for (Tag* t : engine.FindObjectsOfType<Tag>()) ids.push_back(t->id);
    // Within a scene the order follows the tree: an object's own components, then its children,
    // then the next root.
    EXPECT_EQ(ids, (std::vector<std::string>{"a1.0", "a1.1", "a1c", "disabled", "b1", "persistent"}));
    ASSERT_NE(engine.FindObjectOfType<Tag>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Tag>()->id, "a1.0");
}

TEST_F(SceneRules, NewRootsGoIntoTheActiveScene) {
    for (const char* name : {"A", "B"}) engine.RegisterSceneBuilder(name, [](Scene&) { return true; });
    engine.ScriptSceneLoad("B", 1);
    engine.LoadSceneNow("A");
    engine.LoadSceneAsync("B", true);
    // B was scripted to load in a single frame, so it is active after this one and receives x
    // below.
    Frame();
    EXPECT_TRUE(HasScene(Obj("x"), "B"));
    EXPECT_TRUE(engine.SetActiveScene("A"));
    EXPECT_TRUE(HasScene(Obj("y"), "A"));
    // The failed call reports false, and A, chosen just before, must remain active.
    EXPECT_FALSE(engine.SetActiveScene("Nope"));
    EXPECT_TRUE(LogSink::Get().Contains("SetActiveScene: scene 'Nope' is not loaded", LogLevel::Error));
    EXPECT_EQ(engine.GetActiveScene()->name(), "A");
}
