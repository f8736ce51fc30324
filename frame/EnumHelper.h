// Name and value lists of the game's named enums.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Enum.h"

// Copies an enum's names or values into a vector, both in the order engine::EnumValues gives, so
// index i means the same member in either list.
class EnumHelper {
public:
    template <engine::NamedEnum E>
    static std::vector<std::string> GetNames() {
        std::vector<std::string> out;
        for (E e : engine::EnumValues<E>()) out.emplace_back(engine::EnumName(e));
        return out;
    }
    template <engine::NamedEnum E>
    static std::vector<E> GetValues() {
        auto values = engine::EnumValues<E>();
        return {values.begin(), values.end()};
    }
};
