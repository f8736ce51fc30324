// Component base. Hooks are called by the engine; each says when it runs and
// what already holds then.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
struct Coroutine;
class Routine;

class Component : public Entity {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }

    // The component's own switch; independent of its object's active flag.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Registered type name (scene files), or the C++ type name when unregistered.
    virtual std::string TypeName() const;

    // Routines hosted here stop when this object becomes inactive or is destroyed.
    Coroutine StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(const Coroutine& c);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    // Runs once, the first time the object is active in the hierarchy (inside
    // SetActive, Instantiate, AddComponent or scene activation), before OnEnable.
    virtual void Awake() {}
    // Runs each time the component becomes enabled on an active object, right
    // after Awake the first time; code after the triggering call runs after it.
    virtual void OnEnable() {}
    // Runs once, in the first start phase in which the component is enabled and
    // its object active; all Awake/OnEnable of the same activation ran before.
    virtual void Start() {}
    // Runs per fixed step (0.02 s), after Start; deltaTime reads the fixed step.
    virtual void FixedUpdate() {}
    // Runs each frame after input and main-thread completions, on started,
    // enabled components of active objects, in order of first start.
    virtual void Update() {}
    // Runs each frame after every update, tween and routine of the frame.
    virtual void LateUpdate() {}
    // Runs when the component stops being enabled-and-active, and before
    // OnDestroy for a component that was enabled.
    virtual void OnDisable() {}
    // Runs at the destroy flush for a component that woke; the object is still
    // in the tree, its handles still resolve.
    virtual void OnDestroy() {}
    // Runs on every component when the application quits, before objects go.
    virtual void OnApplicationQuit() {}
    // Run in the render phase on every component of an object whose renderer
    // came into (or left) the view of some camera since the last render phase.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Runs once a frame after rendering, on started, enabled components of
    // active objects, in order of first start; the only place ImmediateGui
    // calls work.
    virtual void OnGUI() {}

    // Kinds the frame walks test often, set by the classes' constructors so a
    // walk needs no dynamic_cast per component.
    enum Kind : unsigned { kGraphicKind = 1, kCanvasKind = 2 };
    bool IsKind(Kind k) const { return (kinds_ & k) != 0; }

    // Bits of the per-frame hooks the dynamic class overrides.
    enum FrameHook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGui = 8 };
    static constexpr int kFrameHookKinds = 4;
    unsigned OverriddenFrameHooks() const;

protected:
    void AddKind(Kind k) { kinds_ |= k; }

private:
    friend class Engine;
    friend class GameObject;
    unsigned kinds_ = 0;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept beside it for the hot paths
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    // Place in the engine's fixed, update, late update and GUI lists (-1: not in it).
    int hookSlot_[kFrameHookKinds] = {-1, -1, -1, -1};
    int routineCount_ = 0;
    friend class Scheduler;
};

}  // namespace engine
