// Multicast callbacks. A raise calls the listeners as they were when it
// began, in the order added; listeners whose owner was destroyed are skipped
// and pruned. Owners' active or enabled state never filters. The list is
// shared with running raises and copied only when it changes during one.
#pragma once

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/log/Log.h"

namespace engine {

// Identity of a listener: its owner handle and a method id.
struct ListenerKey {
    Handle owner;
    std::string method;
    bool operator==(const ListenerKey&) const = default;
};

// A stable id for a member function pointer.
template <class M>
std::string MethodId(M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    unsigned char bytes[sizeof(M)];
    std::memcpy(bytes, &method, sizeof(M));
    static const char* hex = "0123456789abcdef";
    std::string out = typeid(M).name();
    out += '#';
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // Adds a listener; duplicates are kept and run twice.
    void Add(ListenerKey key, Fn fn) {
        bool owned = static_cast<bool>(key.owner);
        Mutable().push_back({std::move(key), owned, std::move(fn)});
    }
    // Bound member function of a live entity; key is (owner, method).
    template <class T, class R, class... P>
    void Add(T* owner, R (T::*method)(P...)) {
        Ref<T> ref(owner);
        Add({owner->GetHandle(), MethodId(method)}, [ref, method](Args... a) {
            if (T* o = ref.Get()) (o->*method)(a...);
        });
    }
    // A free listener with a caller-chosen id (for removal).
    void Add(const std::string& id, Fn fn) { Add(ListenerKey{{}, id}, std::move(fn)); }

    // Removes the last-added occurrence of the key.
    bool Remove(const ListenerKey& key) {
        if (!listeners_) return false;
        for (auto it = listeners_->rbegin(); it != listeners_->rend(); ++it)
            if (it->key == key) {
                std::size_t at = static_cast<std::size_t>(std::distance(listeners_->begin(), std::next(it).base()));
                auto& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
                return true;
            }
        return false;
    }
    template <class T, class R, class... P>
    bool Remove(T* owner, R (T::*method)(P...)) {
        return Remove({owner->GetHandle(), MethodId(method)});
    }
    bool Remove(const std::string& id) { return Remove(ListenerKey{{}, id}); }
    // Removes every listener owned by the entity.
    void RemoveOwner(Handle owner) {
        if (!listeners_) return;
        std::erase_if(Mutable(), [&](const L& l) { return l.hasOwner && l.key.owner == owner; });
    }

    void Clear() { listeners_.reset(); }
    bool empty() const { return size() == 0; }
    std::size_t size() const { return listeners_ ? listeners_->size() : 0; }

    void Raise(Args... args) {
        if (empty()) return;
        // Holds the list as it is now; a change made by a listener copies it first.
        std::shared_ptr<std::vector<L>> snapshot = listeners_;
        bool pruned = false;
        for (auto& l : *snapshot) {
            if (l.hasOwner && !EntityRegistry::Get().Resolve(l.key.owner)) {
                pruned = true;
                continue;
            }
            l.fn(args...);
        }
        if (pruned && listeners_) {
            std::erase_if(Mutable(), [](const L& l) { return l.hasOwner && !EntityRegistry::Get().Resolve(l.key.owner); });
            LogInfo("Event: skipped listeners of destroyed owners");
        }
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct L {
        ListenerKey key;
        bool hasOwner;
        Fn fn;
    };
    std::vector<L>& Mutable() {
        if (!listeners_)
            listeners_ = std::make_shared<std::vector<L>>();
        else if (listeners_.use_count() > 1)
            listeners_ = std::make_shared<std::vector<L>>(*listeners_);
        return *listeners_;
    }
    std::shared_ptr<std::vector<L>> listeners_;
};

}  // namespace engine
