// Child search by name, depth first in child order; inactive children count.
#pragma once

#include <string_view>

#include "engine/core/Core.h"

class FindHelper : public engine::Component {
public:
    // A direct child of that name (or an "a/b" path) first; else the first hit
    // in each child's subtree, in child order. None when nothing matches.
    static engine::Transform* FindChild(engine::Transform* goParent, std::string_view goName);

    // The T of the child FindChild finds, added when the child has none; none
    // when there is no such child.
    template <class T>
    static T* FindChild(engine::Transform* goParent, std::string_view goName) {
        engine::Transform* child = FindChild(goParent, goName);
        if (!child) return nullptr;
        if (T* c = child->gameObject()->GetComponent<T>()) return c;
        return child->gameObject()->AddComponent<T>();
    }
};
