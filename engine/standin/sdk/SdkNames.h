// Enum values of the fakes as the names their trace and script keys use.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace engine::sdknames {

template <class E, std::size_t N>
const char* NameOf(const std::pair<E, const char*> (&table)[N], E value) {
    for (auto& [v, n] : table)
        if (v == value) return n;
    return table[N - 1].second;
}

template <class E, std::size_t N>
bool Parse(const std::pair<E, const char*> (&table)[N], const std::string& name, E& out) {
    for (auto& [v, n] : table)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace engine::sdknames
