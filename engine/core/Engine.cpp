/*
 * Runs the frame loop, calls the lifecycle hooks of components and carries out the destruction of
 * objects. Step walks the phases in order; work asked for during a frame (starts, destroys, posted
 * functions) is put in queues that Step drains at set points. Component hooks may create, disable
 * or destroy objects, so the lifecycle code walks snapshots of Ref handles and asks a handle again
 * after a hook has run. The per-frame hook lists hold raw pointers instead, so a component must
 * leave them before it is freed. The current engine is a file-level pointer shared by the static
 * functions, and the load hooks outlive any single engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/routine/Routine.h"

namespace engine {

namespace {
// Null while no engine exists. Each engine remembers the one it replaced and puts it back when it
// goes, so nested engines must be destroyed in reverse order of construction.
Engine* g_current = nullptr;
// Facades already reported as called without an engine.
std::set<std::string, std::less<>> g_facadesWithoutEngine;

// Pre-order, with the root first. The root is added whatever its own active flag; with
// onlyActiveSelf, a child that is switched off is left out along with everything below it.
void CollectSubtree(GameObject* root, bool onlyActiveSelf, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(root);
    for (const auto& c : root->children())
        if (!onlyActiveSelf || c->activeSelf()) CollectSubtree(c.get(), onlyActiveSelf, out);
}

struct LoadHook {
    std::string key;
    std::function<void()> fn;
};
// A function-local static is built on first use, so hooks can be registered from static
// initialisers in other source files whatever order those run in.
std::vector<LoadHook>& LoadHooks() {
    static std::vector<LoadHook> hooks;
    return hooks;
}

// A snapshot: component hooks may add or remove components, which would invalidate iteration over
// the live list. Components added meanwhile are not in it.
std::vector<Ref<Component>> ComponentRefs(const GameObject* o) {
    std::vector<Ref<Component>> out;
    out.reserve(o->components().size());
    for (const auto& c : o->components()) out.emplace_back(c.get());
    return out;
}
}  // namespace

// The member initialisers run before the body, so Current() does not yet give this engine while
// the scene manager is being constructed.
Engine::Engine(EngineConfig config)
    : config_(config), scheduler_(std::make_unique<Scheduler>()), scenes_(std::make_unique<SceneManager>(*this)) {
    previous_ = g_current;
    g_current = this;
    g_facadesWithoutEngine.clear();
    clock_.fixedDeltaTime = config.fixedDeltaTime;
    random_.InitState(config.seed);
    Trace::Get().SetStamp([this] { return std::pair<long long, double>{clock_.frameCount, clock_.time}; });
}

// Teardown order matters. The hook lists hold raw pointers, so they are emptied before the scenes
// are cleared; LeaveHookLists checks its slot against the list size, so it copes with the emptied
// lists.
Engine::~Engine() {
    scheduler_->Clear();
    for (auto& h : hooks_) h.items.clear();
    startQueue_.clear();
    scenes_->Clear();
    // A service going may still look up those made before it.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        // Cleared before the erase, so FindService called from the service's own destructor gives
        // null and not a half-destroyed object.
        serviceSlots_[it->second] = nullptr;
        services_.erase(it->first);
    }
    // Kept until now because the destroy paths call StopAll through this pointer.
    scheduler_.reset();
    g_current = previous_;
    if (g_current) {
        // The stamp function outlives this destructor, so it captures the restored engine and not
        // `this`.
        Engine* e = g_current;
        Trace::Get().SetStamp([e] { return std::pair<long long, double>{e->clock_.frameCount, e->clock_.time}; });
    } else {
        Trace::Get().SetStamp(nullptr);
    }
}

// Dereferences without a check, so an engine must exist. CurrentFor is the variant for callers
// that cannot be sure of that.
Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

std::size_t Engine::NextServiceSlot() {
    // One counter for the whole process, so a service type has the same slot in every engine. An
    // engine's slot table can therefore have null gaps for types it has not created.
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine* Engine::CurrentFor(const char* facade) {
    if (g_current) return g_current;
    // The insert succeeds only for a name not yet in the set, which limits the log to one line per
    // facade.
    if (g_facadesWithoutEngine.emplace(facade).second)
        LogError(std::string(facade) + " called with no engine running; ignored");
    return nullptr;
}

// ---- load hooks ----

void Engine::AddLoadHook(std::function<void()> fn, std::string key) {
    // Calling an empty std::function throws, so it is turned away here and not when the hooks run.
    if (!fn) {
        LogError("AddLoadHook: no function given; ignored");
        return;
    }
    // Only a warning: the hook is still stored below, as the list is shared with later engines.
    if (g_current && g_current->loadHooksRan_)
        LogWarning("AddLoadHook: the first scene has already loaded; the hook runs from the next engine on");
    auto& hooks = LoadHooks();
    if (!key.empty())
        for (auto& h : hooks)
            if (h.key == key) {
                // Replacing in place keeps the order: with keys a, b, c, adding b again still runs
                // a, b, c. Hooks with an empty key skip this search and always append.
                h.fn = std::move(fn);
                return;
            }
    hooks.push_back({std::move(key), std::move(fn)});
}

void Engine::ClearLoadHooks() { LoadHooks().clear(); }
std::size_t Engine::LoadHookCount() { return LoadHooks().size(); }

void Engine::RunLoadHooks() {
    if (loadHooksRan_) return;
    // Set before the hooks run, so a hook that leads back here does not start them a second time.
    loadHooksRan_ = true;
    // A copy: a hook may register another, which waits for the next engine.
    std::vector<LoadHook> hooks = LoadHooks();
    for (auto& h : hooks) h.fn();
}

// ---- frame loop ----

void Engine::RunSystems(Phase p) {
    // Sets the phase itself, so Step needs no separate assignment for phases that consist of
    // systems alone.
    phase_ = p;
    auto it = systems_.find(p);
    if (it == systems_.end()) return;
    // Indexes against the live size, so a system added to this same phase while it runs is still
    // called in this pass. Iterators would be invalidated by that push_back.
    for (std::size_t i = 0; i < it->second.size(); ++i) it->second[i]();
}

void Engine::AddSystem(Phase phase, std::function<void()> fn) { systems_[phase].push_back(std::move(fn)); }

void Engine::PostMain(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::Step(float dt) {
    // Keeps dt within 0 to 1/3: a stall of 2 s counts as a third of a second, and a negative value
    // as no time at all.
    if (dt < 0) dt = 0;
    if (dt > 1.0f / 3.0f) dt = 1.0f / 3.0f;
    inFrame_ = true;

    phase_ = Phase::Clocks;
    clock_.frameCount++;
    clock_.unscaledDeltaTime = dt;
    // Only the scaled values follow timeScale: with dt 0.02 and timeScale 0.5, time grows by 0.01
    // and unscaledTime by 0.02. At timeScale 0, time stands still while the unscaled clocks go on.
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += dt;
    clock_.realtimeAccum += dt;
    RunSystems(Phase::Clocks);

    phase_ = Phase::SceneWork;
    scenes_->DoSceneWork();
    RunSystems(Phase::SceneWork);

    phase_ = Phase::Start;
    // Runs ahead of the fixed and normal updates, because a component joins the per-frame hook
    // lists only when its start is handled. One queued later in the frame waits for the next run
    // of the queue.
    RunPendingStarts();
    RunSystems(Phase::Start);

    phase_ = Phase::Fixed;
    FixedSteps();

    RunSystems(Phase::Input);

    phase_ = Phase::MainThread;
    std::vector<std::function<void()>> posted;
    {
        // The lock covers only the swap. The functions run without it, so one of them may call
        // PostMain without deadlock; what it posts runs next frame.
        std::lock_guard<std::mutex> lock(postMutex_);
        posted.swap(posted_);
    }
    for (auto& f : posted) f();
    RunSystems(Phase::MainThread);

    phase_ = Phase::Update;
    RunUpdates(0);
    RunSystems(Phase::Update);

    RunSystems(Phase::Media);
    RunSystems(Phase::Tweens);

    phase_ = Phase::Routines;
    scheduler_->RunRoutinePhase();
    RunSystems(Phase::Routines);

    phase_ = Phase::LateUpdate;
    RunUpdates(1);
    RunSystems(Phase::LateUpdate);

    phase_ = Phase::Flush1;
    // Objects destroyed during the updates and routines go here, before rendering. The second
    // flush takes those destroyed from render systems, OnGUI or end-of-frame work.
    FlushDestroys();
    RunSystems(Phase::Flush1);

    RunSystems(Phase::Render);
    phase_ = Phase::Render;
    guiPass_ = true;
    RunUpdates(3);
    guiPass_ = false;

    phase_ = Phase::EndOfFrame;
    scheduler_->RunEndOfFramePhase();
    RunSystems(Phase::EndOfFrame);

    phase_ = Phase::Flush2;
    FlushDestroys();
    RunSystems(Phase::Flush2);
    inFrame_ = false;
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::StepSeconds(float seconds, float dt) {
    // The small tolerance lets a sum of frame times that ends a hair below the target count as
    // reached, which saves an extra frame.
    double end = clock_.time + seconds - 1e-9;
    while (clock_.time < end) Step(dt);
}

void Engine::FixedSteps() {
    // A zero or negative step would break the division below, so it falls back to 0.02.
    float fixed = clock_.fixedDeltaTime > 0 ? clock_.fixedDeltaTime : 0.02f;
    fixedAccum_ += clock_.deltaTime;
    // The tolerance counts a ratio such as 0.9999999 as a whole step. With a step of 0.02 and 0.05
    // accumulated, this gives 2 steps and leaves 0.01 for later frames.
    int steps = static_cast<int>(std::floor(fixedAccum_ / fixed + 1e-6));
    if (steps > config_.maxFixedSteps) {
        steps = config_.maxFixedSteps;
        // Drops the backlog beyond the cap. With a step of 0.02 and a cap of 5, a frame of 1/3 s
        // asks for 16 steps, runs 5 and carries nothing over.
        fixedAccum_ = steps * fixed;
    }
    if (steps <= 0) return;
    float saved = clock_.deltaTime;
    clock_.inFixedStep = true;
    // Hooks and systems in the loop read the fixed step as deltaTime; the frame's own value is put
    // back afterwards.
    clock_.deltaTime = fixed;
    for (int i = 0; i < steps; ++i) {
        RunUpdates(2);
        RunSystems(Phase::Fixed);
        clock_.fixedTime += fixed;
        fixedAccum_ -= fixed;
    }
    // The rounding tolerance above can grant a step slightly early, which leaves a tiny negative
    // remainder.
    if (fixedAccum_ < 0) fixedAccum_ = 0;
    clock_.inFixedStep = false;
    clock_.deltaTime = saved;
    phase_ = Phase::Fixed;
}

void Engine::RunUpdates(int which) {
    // `which`: 0 update, 1 late update, 2 fixed update, 3 GUI.
    HookList& list = hooks_[which == 0 ? 1 : which == 1 ? 2 : which == 2 ? 0 : 3];
    // The size is taken once, so components that join during the pass wait for the next one.
    // Destroyed ones become null and do not shift the rest, which keeps the index valid.
    std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n && i < list.items.size(); ++i) {
        Component* c = list.items[i];
        // Disabled or inactive components stay in the list and are only skipped, so they resume at
        // their old place in the order.
        if (!c || !c->enabled_ || c->destroyed_ || !c->gameObject_->activeInHierarchy_) continue;
        switch (which) {
            case 0: c->Update(); break;
            case 1: c->LateUpdate(); break;
            case 2: c->FixedUpdate(); break;
            default: c->OnGUI(); break;
        }
    }
    // Compacts only when there are more than 64 holes and they fill over half the list: 200
    // entries with 101 holes shrink to 99, with 100 holes they stay. It waits until the loop is
    // done because it moves entries.
    if (list.holes > 64 && list.holes * 2 > list.items.size()) {
        // The distance from the start of the array is the hook kind, needed to rewrite each
        // component's stored slot. Without that, LeaveHookLists would look in the wrong place.
        int k = static_cast<int>(&list - hooks_);
        std::vector<Component*> kept;
        kept.reserve(list.items.size() - list.holes);
        for (Component* c : list.items)
            if (c) {
                c->hookSlot_[k] = static_cast<int>(kept.size());
                kept.push_back(c);
            }
        list.items.swap(kept);
        list.holes = 0;
    }
}

std::size_t Engine::FrameHookCount(Component::FrameHook hook) const {
    const HookList& list = hooks_[hook == Component::kFixedUpdate ? 0
                                  : hook == Component::kUpdate    ? 1
                                  : hook == Component::kLateUpdate ? 2
                                                                   : 3];
    return list.items.size() - list.holes;
}

// Leaves a null in place of the component in constant time, using the stored slots. The slot is
// then -1, so calling this again does nothing.
void Engine::LeaveHookLists(Component* c) {
    for (int k = 0; k < Component::kFrameHookKinds; ++k) {
        int slot = c->hookSlot_[k];
        HookList& list = hooks_[k];
        if (slot >= 0 && slot < static_cast<int>(list.items.size()) && list.items[slot] == c) {
            list.items[slot] = nullptr;
            ++list.holes;
        }
        c->hookSlot_[k] = -1;
    }
}

// ---- lifecycle ----

void Engine::QueueStart(Component* c) {
    // A component starts once in its life and sits in the queue at most once, however often it is
    // enabled before that.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

void Engine::RunPendingStarts() {
    while (!startQueue_.empty()) {
        // The queue is moved out because Start may enable other components, which pushes to
        // startQueue_. The outer loop then starts those in the same call.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component that is skipped for being disabled can be
            // queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            // Each set bit k joins list k; a mask of binary 0110 joins update and late update.
            // This comes before Start because Start may destroy the component, and the destroy
            // path needs the slots to take it out again.
            unsigned hooks = c->OverriddenFrameHooks();
            for (int k = 0; k < Component::kFrameHookKinds; ++k) {
                if (!(hooks & (1u << k))) continue;
                c->hookSlot_[k] = static_cast<int>(hooks_[k].items.size());
                hooks_[k].items.push_back(c);
            }
            c->Start();
        }
    }
}

// Flags are set over the whole subtree before any hook runs, so every hook sees a finished state.
// Objects below a child that is itself switched off are not touched, as their state does not
// change.
void Engine::OnActivationChanged(GameObject* root, bool nowActive) {
    std::vector<Ref<GameObject>> objs;
    CollectSubtree(root, true, objs);
    NoteTreeChanged();
    for (auto& r : objs) r->activeInHierarchy_ = nowActive;
    for (auto& r : objs) {
        GameObject* o = r.Get();
        if (!o || o->destroying_) continue;
        // An earlier hook may have switched this object back; that nested call has dealt with its
        // components already.
        if (o->activeInHierarchy_ != nowActive) continue;
        for (auto& cref : ComponentRefs(o)) {
            Component* c = cref.Get();
            if (!c || c->destroyed_) continue;
            if (nowActive) {
                if (!o->activeInHierarchy_) break;
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                    // Awake may have destroyed the component, so the handle is checked before `c`
                    // is touched again.
                    if (!cref.Get()) continue;
                }
                if (c->enabled_ && !c->enableCalled_ && o->activeInHierarchy_) {
                    c->enableCalled_ = true;
                    c->OnEnable();
                    if (cref.Get()) QueueStart(c);
                }
            } else {
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    c->OnDisable();
                    if (!cref.Get()) continue;
                }
                // Deactivating the object stops the component's routines. Merely disabling the
                // component, in OnComponentEnabledChanged, does not stop them.
                if (c->routineCount_ > 0) scheduler_->StopAll(c);
            }
        }
    }
}

// enableCalled_ keeps OnEnable and OnDisable strictly paired. On an inactive object nothing is
// called here; OnActivationChanged reads the enabled flag once the object becomes active.
void Engine::OnComponentEnabledChanged(Component* c) {
    GameObject* o = c->gameObject_;
    if (!o || !o->activeInHierarchy_ || c->destroyed_) return;
    if (c->enabled_ && !c->enableCalled_) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        c->enableCalled_ = true;
        c->OnEnable();
        QueueStart(c);
    } else if (!c->enabled_ && c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void Engine::OnComponentAttached(Component* c) {
    GameObject* o = c->gameObject_;
    // On an inactive object Awake is put off until OnActivationChanged first reaches the
    // component.
    if (!o->activeInHierarchy_) return;
    Ref<Component> ref(c);
    c->awoken_ = true;
    c->Awake();
    if (!ref.Get()) return;
    // Awake may have disabled the component, deactivated the object or already caused OnEnable, so
    // all three are checked afresh.
    if (c->enabled_ && o->activeInHierarchy_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
        if (ref.Get()) QueueStart(c);
    }
}

// ---- objects ----

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(name);
    GameObject* raw = obj.get();
    NoteTreeChanged();
    if (parent) {
        raw->parent_ = parent->gameObject();
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
        parent->gameObject()->children_.push_back(std::move(obj));
        return raw;
    }
    Scene* s = &scenes_->ActiveOrUntitled();
    // Only a root records its scene here; a child gets just its parent. In a scene not yet
    // activated the new object starts inactive.
    raw->scene_ = s;
    raw->activeInHierarchy_ = s->activated_;
    s->roots_.push_back(std::move(obj));
    return raw;
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> obj, Transform* parent) {
    GameObject* raw = obj.get();
    NoteTreeChanged();
    raw->activeInHierarchy_ = false;
    std::vector<Ref<GameObject>> sub;
    CollectSubtree(raw, false, sub);
    // Clears flags the subtree may have brought along. OnActivationChanged does not reach children
    // that are switched off, so stale flags there would stay true.
    for (auto& r : sub) r->activeInHierarchy_ = false;
    bool parentActive;
    if (parent) {
        raw->parent_ = parent->gameObject();
        raw->scene_ = nullptr;
        parent->gameObject()->children_.push_back(std::move(obj));
        parentActive = parent->gameObject()->activeInHierarchy_;
    } else {
        Scene* s = &scenes_->ActiveOrUntitled();
        raw->parent_ = nullptr;
        raw->scene_ = s;
        s->roots_.push_back(std::move(obj));
        parentActive = s->activated_;
    }
    // Comes after the object is linked in, so Awake and OnEnable already see its new parent or
    // scene.
    if (parentActive && raw->activeSelf_) OnActivationChanged(raw, true);
    return raw;
}

// Hands ownership to the caller and runs no hooks; dropping the result frees the subtree. Gives
// null if the object is in no list.
std::unique_ptr<GameObject> Engine::Detach(GameObject* obj) {
    NoteTreeChanged();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (obj->parent_) list = &obj->parent_->children_;
    else if (obj->scene_) list = &obj->scene_->roots_;
    if (!list) return nullptr;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (it->get() == obj) {
            auto owned = std::move(*it);
            // A reverse iterator's base() points one past its element, hence the next(): for the
            // last element, it.base() is end() and next(it).base() is end() - 1.
            list->erase(std::next(it).base());
            obj->parent_ = nullptr;
            obj->scene_ = nullptr;
            return owned;
        }
    return nullptr;
}

void Engine::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyPending_ || obj->destroying_) return;
    if (delay > 0) {
        // The delay counts in scaled time. The pending flag is not set yet, so a plain Destroy can
        // still overtake the timer.
        timedDestroy_.push_back({clock_.time + delay, Ref<GameObject>(obj), {}});
        return;
    }
    obj->destroyPending_ = true;
    pendingDestroy_.emplace_back(obj);
}

void Engine::Destroy(Component* c, float delay) {
    if (!c || c->destroyPending_ || c->destroyed_) return;
    if (delay > 0) {
        timedDestroy_.push_back({clock_.time + delay, {}, Ref<Component>(c)});
        return;
    }
    c->destroyPending_ = true;
    pendingComponentDestroy_.emplace_back(c);
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    DestroyNow(obj, true);
}

void Engine::DestroyImmediate(Component* c) {
    if (!c || c->destroyed_) return;
    DestroyComponentNow(c);
}

void Engine::FlushDestroys() {
    if (!timedDestroy_.empty()) {
        std::vector<TimedDestroy> keep;
        // Due entries go through Destroy, which only queues them; the loop below then frees them
        // in this same flush.
        auto due = std::move(timedDestroy_);
        timedDestroy_.clear();
        for (auto& t : due) {
            if (t.when <= clock_.time + 1e-9) {
                if (t.obj) Destroy(t.obj.Get());
                if (t.comp) Destroy(t.comp.Get());
            } else {
                keep.push_back(std::move(t));
            }
        }
        for (auto& t : timedDestroy_) keep.push_back(std::move(t));
        timedDestroy_.swap(keep);
    }
    // OnDisable and OnDestroy may ask for further destroys, so this repeats until both queues are
    // empty. Handles of things freed meanwhile read null and are skipped.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyComponentNow(c);
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : objs)
            if (GameObject* o = r.Get()) DestroyNow(o, true);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    Ref<Component> ref(c);
    if (c->destroyed_) return;
    // Set before the hooks, so a hook that destroys the same component again returns at once.
    c->destroyed_ = true;
    // A component that never woke gets neither OnDisable nor OnDestroy.
    if (c->awoken_) {
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        c->OnDestroy();
    }
    if (!ref.Get()) return;
    if (c->routineCount_ > 0) scheduler_->StopAll(c);
    // Must come before the component is freed, since the hook lists keep raw pointers.
    LeaveHookLists(c);
    GameObject* o = c->gameObject_;
    auto& list = o->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Taken out of the vector first, so its destructor runs when the component list is
            // already consistent.
            auto owned = std::move(*it);
            list.erase(it);
            break;
        }
}

// Runs the hooks over the whole subtree, parents first, while all its objects are still in place,
// and frees them together at the end. With runHooks false the teardown is silent; with detach
// false the object stays in its owner's list.
void Engine::DestroyNow(GameObject* obj, bool runHooks, bool detach) {
    std::vector<Ref<GameObject>> objs;
    CollectSubtree(obj, false, objs);
    // Marks the entire subtree before any hook, so Destroy calls from hooks on objects in it are
    // ignored.
    for (auto& r : objs) r->destroying_ = true;
    Ref<GameObject> rootRef(obj);
    for (auto& r : objs) {
        GameObject* o = r.Get();
        if (!o) continue;
        for (auto& cref : ComponentRefs(o)) {
            Component* c = cref.Get();
            if (!c || c->destroyed_) continue;
            c->destroyed_ = true;
            if (runHooks && c->awoken_) {
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    c->OnDisable();
                }
                if (cref.Get()) c->OnDestroy();
            }
            if (!cref.Get()) continue;
            if (c->routineCount_ > 0) scheduler_->StopAll(c);
            LeaveHookLists(c);
        }
    }
    GameObject* root = rootRef.Get();
    // A hook may have led to the root being freed already.
    if (!root) return;
    NoteTreeChanged();
    for (auto& r : objs)
        if (r.Get()) r->activeInHierarchy_ = false;
    if (!detach) return;
    auto owned = Detach(root);
    // Dropping `owned` frees the subtree and its handles read none from here.
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->parent_) {
        LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene* persistent = scenes_->persistentScene();
    if (obj->scene_ == persistent) return;
    auto owned = Detach(obj);
    if (!owned) return;
    // Detach cleared the scene pointer. The move runs no lifecycle hooks and leaves the active
    // flags as they are.
    obj->scene_ = persistent;
    persistent->roots_.push_back(std::move(owned));
    NoteHierarchyChanged();
}

// Returns false as soon as `f` does, which lets the caller stop the search across scenes as well.
// An inactive object is skipped with its whole subtree.
bool Engine::ForEachActiveIn(const Scene& s, const std::function<bool(GameObject*)>& f) const {
    std::function<bool(GameObject*)> visit = [&](GameObject* o) -> bool {
        if (!o->activeInHierarchy_) return true;
        if (!f(o)) return false;
        for (const auto& c : o->children_)
            if (!visit(c.get())) return false;
        return true;
    };
    for (const auto& r : s.roots_)
        if (!visit(r.get())) return false;
    return true;
}

std::vector<int> Engine::HierarchyPath(const GameObject* o) const {
    std::vector<int> path;
    // Built from the object upwards and reversed at the end. The third child of the first root in
    // the second scene collects 2, 0, then scene index 1, which gives 1, 0, 2.
    for (const GameObject* g = o; g; g = g->parent()) path.push_back(g->transform()->GetSiblingIndex());
    const auto& loaded = scenes_->scenes();
    Scene* s = o->scene();
    int index = static_cast<int>(loaded.size()) + (s == scenes_->persistentScene() ? 0 : 1);
    for (std::size_t i = 0; i < loaded.size(); ++i)
        if (loaded[i].get() == s) index = static_cast<int>(i);
    path.push_back(index);
    std::reverse(path.begin(), path.end());
    return path;
}

GameObject* Engine::FindByPath(const std::string& path) const {
    auto slash = path.find('/');
    // For "A/B/C" the root name is "A" and "B/C" is looked up below it. Without a slash, substr
    // takes the whole string.
    std::string rootName = path.substr(0, slash);
    auto search = [&](const Scene& s) -> GameObject* {
        for (const auto& r : s.roots_) {
            if (r->name() != rootName) continue;
            if (slash == std::string::npos) return r.get();
            // If the rest of the path is not found, the search goes on, since a later root may
            // have the same name.
            if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    };
    for (const auto& s : scenes_->scenes())
        if (GameObject* o = search(*s)) return o;
    if (Scene* p = scenes_->persistentScene()) return search(*p);
    return nullptr;
}

// ---- quit ----

void Engine::Quit() {
    quitting_ = true;
    quitRequested_ = true;
    std::vector<Ref<GameObject>> all;
    auto collectScene = [&](Scene& s) {
        for (const auto& r : s.roots_) CollectSubtree(r.get(), false, all);
    };
    for (auto& s : scenes_->scenes()) collectScene(*s);
    collectScene(*scenes_->persistentScene());
    for (auto& r : all) {
        if (!r.Get()) continue;
        for (auto& c : ComponentRefs(r.Get()))
            if (c.Get()) c->OnApplicationQuit();
    }
    // Collected as handles first, because DestroyNow removes entries from the very root lists
    // being read.
    std::vector<Ref<GameObject>> roots;
    for (auto& s : scenes_->scenes())
        for (const auto& r : s->roots_) roots.emplace_back(r.get());
    for (const auto& r : scenes_->persistentScene()->roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* o = r.Get()) DestroyNow(o, true);
    // Carries out the destroys that the hooks above asked for.
    FlushDestroys();
}

// ---- static object functions ----

namespace object {
// These free functions act on the current engine; with none running, the call does nothing beyond
// the log line from CurrentFor.
void Destroy(GameObject* obj, float delay) {
    if (Engine* e = Engine::CurrentFor("Object.Destroy")) e->Destroy(obj, delay);
}
void Destroy(Component* c, float delay) {
    if (Engine* e = Engine::CurrentFor("Object.Destroy")) e->Destroy(c, delay);
}
void DestroyImmediate(GameObject* obj) {
    if (Engine* e = Engine::CurrentFor("Object.DestroyImmediate")) e->DestroyImmediate(obj);
}
void DestroyImmediate(Component* c) {
    if (Engine* e = Engine::CurrentFor("Object.DestroyImmediate")) e->DestroyImmediate(c);
}
void DontDestroyOnLoad(GameObject* obj) {
    if (Engine* e = Engine::CurrentFor("Object.DontDestroyOnLoad")) e->DontDestroyOnLoad(obj);
}
}  // namespace object

}  // namespace engine
