// A value a collider's shape is built from (size, radius, points, offset):
// reads as the plain value, and every assignment moves one change count
// shared by all colliders, so the broad phase knows when to look again.
#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Moves on each change of any collider's shape values.
struct ShapeEdits {
    static std::uint64_t count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

template <class T>
class ShapeValue {
public:
    ShapeValue() = default;
    ShapeValue(T v) : value_(std::move(v)) {}
    ShapeValue(const ShapeValue&) = default;
    ShapeValue& operator=(const ShapeValue& o) { return *this = o.value_; }
    ShapeValue& operator=(T v) {
        value_ = std::move(v);
        ShapeEdits::Note();
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace engine
