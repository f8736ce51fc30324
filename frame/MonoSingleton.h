// Base of the scene-wide managers. Instance() returns the live instance, or
// adopts an active T found in the loaded scenes, or creates a root object
// "Singleton of <T>" holding a new T; every access that found the slot empty
// then runs Init on the stored instance.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Core.h"

// The class name of a singleton type, as the created object's name uses it.
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = instance_.Get()) return live;
        if (!engine::Engine::HasCurrent()) {
            engine::LogError("MonoSingleton: no engine is running; " + SingletonTypeName(typeid(T)) + " not created");
            return nullptr;
        }
        engine::Engine& engine = engine::Engine::Current();
        T* found = engine.FindObjectOfType<T>();
        if (!found || found->gameObject()->destroyPending()) {
            engine::GameObject* host = engine.CreateObject("Singleton of " + SingletonTypeName(typeid(T)));
            // Wake-up runs inside AddComponent, before the slot is set.
            found = host->AddComponent<T>();
        }
        instance_ = engine::Ref<T>(found);
        found->Init();
        return found;
    }

    // The live instance, or an active T in the loaded scenes; never creates
    // one and never runs Init (readers that must not change the run).
    static T* LiveInstance() {
        if (T* live = instance_.Get()) return live;
        if (!engine::Engine::HasCurrent()) return nullptr;
        T* found = engine::Engine::Current().FindObjectOfType<T>();
        return found && !found->gameObject()->destroyPending() ? found : nullptr;
    }

    // Runs on every access of Instance() that found no live instance.
    virtual void Init() {}

    // Subclasses that override OnDestroy call this first.
    void OnDestroy() override {
        if (instance_.Get() == static_cast<engine::Component*>(this)) instance_.Reset();
    }
    void OnApplicationQuit() override {}

private:
    // A handle, so an instance that was destroyed reads as empty.
    static inline engine::Ref<T> instance_;
};
