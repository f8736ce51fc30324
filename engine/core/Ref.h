// Weak handles. Every object and component is an Entity with a slot in the
// entity registry; a Ref<T> holds (index, generation) and reads as none once the
// entity has been flushed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/EntityRegistry.h"

namespace engine {

class Entity {
public:
    Entity() : handle_(EntityRegistry::Get().Add(this)) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { EntityRegistry::Get().Remove(handle_); }
    Handle GetHandle() const { return handle_; }
    // Registry id, stable for the entity's life; used as listener owner keys.
    std::uint64_t Id() const { return (std::uint64_t(handle_.generation) << 32) | handle_.index; }

private:
    Handle handle_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? static_cast<const Entity*>(p)->GetHandle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : handle_(o.GetHandle()) {}

    // Downcast from a base handle; none when the entity is not a T.
    template <class U>
    static Ref Cast(const Ref<U>& o) {
        return Ref(dynamic_cast<T*>(o.Get()));
    }

    T* Get() const { return static_cast<T*>(EntityRegistry::Get().Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    Handle GetHandle() const { return handle_; }
    void Reset() { handle_ = {}; }

    // Identity: two dead handles compare equal to none and to each other.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        Entity* a = EntityRegistry::Get().Resolve(handle_);
        Entity* b = EntityRegistry::Get().Resolve(o.GetHandle());
        return a == b;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    Handle handle_;
};

}  // namespace engine
