// The engine: owns the scenes, the clock, the frame loop and the services of
// the platform layer. One engine is current at a time; game code reaches it
// through the static facades (Time, Random, SceneManager, Object functions).
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Scheduler;

// Frame phases, in order. Modules hook their per-frame work onto these.
enum class Phase {
    Clocks,          // 1: clocks, then audio
    SceneWork,       // 2
    Start,           // 3
    Fixed,           // 4: per fixed step, after FixedUpdate (fixed tweens)
    Input,           // 5
    MainThread,      // 6
    Update,          // 7
    Media,           // 8
    Tweens,          // 9
    Routines,        // 10
    LateUpdate,      // 11
    Flush1,          // 12
    Render,          // 13
    EndOfFrame,      // 14
    Flush2,          // 15
};

struct EngineConfig {
    std::uint32_t seed = 0;
    float fixedDeltaTime = 0.02f;
    int maxFixedSteps = 5;
};

// A service of the layer, created on first use and destroyed with the engine.
class Service {
public:
    virtual ~Service() = default;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // For static facades: the current engine, or none after one error line
    // naming the facade (once per facade until an engine starts again).
    static Engine* CurrentFor(const char* facade);

    // One frame. Real runs pass measured time, clamped to 1/3 s.
    void Step(float dt);
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Steps whole frames of dt until at least `seconds` of scaled time passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
    Phase currentPhase() const { return phase_; }
    // True while the frame's OnGUI hooks run (after the render phase's systems).
    bool inGuiPass() const { return guiPass_; }
    bool inFrame() const { return inFrame_; }

    Clock& clock() { return clock_; }
    RandomGen& random() { return random_; }
    // The run's seed as configured (modules seed their own generators from it).
    std::uint32_t seed() const { return config_.seed; }
    Scheduler& scheduler() { return *scheduler_; }

    // Objects.
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    void Destroy(GameObject* obj, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    void DestroyImmediate(GameObject* obj);
    void DestroyImmediate(Component* c);
    void DontDestroyOnLoad(GameObject* obj);
    // Places a detached subtree under `parent` (or at the active scene's top
    // level) and runs wake and enable when it becomes active.
    GameObject* Adopt(std::unique_ptr<GameObject> obj, Transform* parent);

    // Every loaded scene in load order, then the persistent scene; only
    // objects active in the hierarchy count.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachActiveObject([&](GameObject* o) {
            found = o->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachActiveObject([&](GameObject* o) {
            for (T* c : o->GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    GameObject* FindByPath(const std::string& path) const;
    // Scene index (load order, the persistent scene after the loaded ones,
    // none last), then sibling indices from the root down: pre-order compares
    // these lexicographically.
    std::vector<int> HierarchyPath(const GameObject* o) const;
    // Bumped whenever objects change place in the hierarchy, so lists kept
    // in hierarchy order know when to sort again.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void NoteHierarchyChanged() {
        ++hierarchyVersion_;
        NoteTreeChanged();
    }
    // Bumped whenever the tree of live, active objects may look different:
    // objects made, freed or moved, switched on or off, or given a rect.
    // Walks cached as flat lists rebuild when it changes.
    std::uint64_t treeVersion() const { return treeVersion_; }
    void NoteTreeChanged() {
        ++treeVersion_;
        Transform::NoteTreeChanged();
    }

    // Scenes (see SceneManager).
    using SceneBuilder = SceneManager::SceneBuilder;
    // Builds a named scene's objects; tried before the asset loader.
    void RegisterSceneBuilder(const std::string& name, SceneBuilder builder) {
        scenes_->RegisterSceneBuilder(name, std::move(builder));
    }
    // Fallback for names without a builder (the asset format installs it).
    void SetSceneLoader(SceneBuilder loader) { scenes_->SetSceneLoader(std::move(loader)); }
    // Loads and activates at once, outside the frame loop (start-up and tests).
    Scene* LoadSceneNow(const std::string& name) { return scenes_->LoadSceneNow(name); }
    void LoadScene(const std::string& name) { scenes_->LoadScene(name); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, bool additive) {
        return scenes_->LoadSceneAsync(name, additive);
    }
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name) {
        return scenes_->UnloadSceneAsync(name);
    }
    // Frames a scene load takes (progress 0.9 is reached on the last one), or
    // an explicit list of progress values per frame.
    void ScriptSceneLoad(const std::string& name, int frames, std::vector<float> progress = {}) {
        scenes_->ScriptSceneLoad(name, frames, std::move(progress));
    }
    Scene* GetActiveScene() const { return scenes_->GetActiveScene(); }
    bool SetActiveScene(const std::string& name) { return scenes_->SetActiveScene(name); }
    Scene* GetSceneByName(const std::string& name) const { return scenes_->GetSceneByName(name); }
    bool IsSceneLoaded(const std::string& name) const { return GetSceneByName(name) != nullptr; }
    std::vector<Scene*> LoadedScenes() const { return scenes_->LoadedScenes(); }
    Scene* persistentScene() { return scenes_->persistentScene(); }
    SceneManager& sceneManager() { return *scenes_; }

    // Load hooks, registered at start-up like component types: each runs once
    // per engine, right after the first scene's wake and enable and before
    // any of its starts, in registration order. A non-empty key registers
    // once: adding the same key again replaces that hook in its place.
    static void AddLoadHook(std::function<void()> fn, std::string key = {});
    static void ClearLoadHooks();
    static std::size_t LoadHookCount();
    bool loadHooksRan() const { return loadHooksRan_; }
    // Runs the load hooks unless they ran already (the scene manager calls it
    // after activating a scene).
    void RunLoadHooks();

    // Per-frame work of a module, run in its phase in registration order.
    void AddSystem(Phase phase, std::function<void()> fn);
    // Thread-safe; drained on the main thread in phase 6.
    void PostMain(std::function<void()> fn);

    // Each service type has a slot number of its own, so a lookup is an index.
    template <class T>
    T& GetService() {
        const std::size_t slot = ServiceSlot<T>();
        if (slot < serviceSlots_.size() && serviceSlots_[slot]) return *static_cast<T*>(serviceSlots_[slot]);
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        services_.emplace(std::type_index(typeid(T)), std::move(s));
        serviceOrder_.push_back({std::type_index(typeid(T)), slot});
        if (serviceSlots_.size() <= slot) serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = &ref;
        return ref;
    }
    template <class T>
    T* FindService() {
        const std::size_t slot = ServiceSlot<T>();
        return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
    }

    // Quit: every component gets its quit hook, then every object goes.
    void Quit();
    bool isQuitting() const { return quitting_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Lifecycle plumbing used by objects and components.
    void OnActivationChanged(GameObject* root, bool nowActive);
    void OnComponentEnabledChanged(Component* c);
    void OnComponentAttached(Component* c);
    void FlushDestroys();
    void RunPendingStarts();
    // Components in the list of one per-frame hook (destroyed ones excluded).
    std::size_t FrameHookCount(Component::FrameHook hook) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    template <class F>
    void ForEachActiveObject(F&& f) const;
    bool ForEachActiveIn(const Scene& s, const std::function<bool(GameObject*)>& f) const;
    void RunSystems(Phase p);
    void DestroyNow(GameObject* obj, bool runHooks, bool detach = true);
    void DestroyComponentNow(Component* c);
    void FixedSteps();
    void RunUpdates(int which);
    void QueueStart(Component* c);
    std::unique_ptr<GameObject> Detach(GameObject* obj);

    EngineConfig config_;
    Clock clock_;
    RandomGen random_;
    std::unique_ptr<Scheduler> scheduler_;
    Phase phase_ = Phase::Clocks;
    bool inFrame_ = false;
    bool quitting_ = false;
    bool quitRequested_ = false;
    bool loadHooksRan_ = false;
    bool guiPass_ = false;
    Engine* previous_ = nullptr;
    double fixedAccum_ = 0;
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t treeVersion_ = 1;

    std::unique_ptr<SceneManager> scenes_;

    std::vector<Ref<Component>> startQueue_;
    // Started components whose class overrides the hook, in order of first
    // start: fixed update, update, late update, GUI. Destroyed ones leave a hole.
    struct HookList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    HookList hooks_[Component::kFrameHookKinds];
    void LeaveHookLists(Component* c);
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    struct TimedDestroy {
        double when;
        Ref<GameObject> obj;
        Ref<Component> comp;
    };
    std::vector<TimedDestroy> timedDestroy_;

    // A deque: a system added while another runs must not move it.
    std::map<Phase, std::deque<std::function<void()>>> systems_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;

    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    static std::size_t NextServiceSlot();

    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<std::pair<std::type_index, std::size_t>> serviceOrder_;
    std::vector<Service*> serviceSlots_;
};

template <class F>
void Engine::ForEachActiveObject(F&& f) const {
    std::function<bool(GameObject*)> fn = f;
    for (const auto& s : scenes_->scenes())
        if (!ForEachActiveIn(*s, fn)) return;
    if (Scene* p = scenes_->persistentScene()) ForEachActiveIn(*p, fn);
}

// Static object functions in the engine's usual spelling.
namespace object {
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* c, float delay = 0);
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* c);
void DontDestroyOnLoad(GameObject* obj);
}  // namespace object

}  // namespace engine
