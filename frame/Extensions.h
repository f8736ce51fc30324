// Emptiness tests and dispose-and-clear on collections given by pointer
// (none is a valid argument).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace extensions_detail {

template <class T>
concept Disposable = requires(T& t) { t.Dispose(); };

template <class T>
void DisposeOne(T& element) {
    if constexpr (Disposable<T>) {
        element.Dispose();
    } else if constexpr (requires { *element; element == nullptr; }) {
        if (element != nullptr) {
            if constexpr (Disposable<std::remove_reference_t<decltype(*element)>>) (*element).Dispose();
        }
    }
}

}  // namespace extensions_detail

class Extensions {
public:
    template <class T>
    static bool isNullOrDefault(const T* source) {
        return source == nullptr;
    }
    template <class T>
    static bool isNullOrDefault(const engine::Ref<T>& source) {
        return source.IsNone();
    }

    template <class C>
    static bool isNullOrEmpty(const C* source) {
        return source == nullptr || source->empty();
    }
    template <class C>
    static bool isEmpty(const C* source) {
        return isNullOrEmpty(source);
    }

    // Disposes every element that is set (elements with a Dispose(), or
    // pointers to such), then clears the list.
    template <class T>
    static void ContainerClear(std::vector<T>* source) {
        if (!source) return;
        for (auto& e : *source) extensions_detail::DisposeOne(e);
        source->clear();
    }
    // The same for the values of a map.
    template <class K, class V>
    static void ContainerClear(std::map<K, V>* source) {
        if (!source) return;
        for (auto& [k, v] : *source) extensions_detail::DisposeOne(v);
        source->clear();
    }
};
