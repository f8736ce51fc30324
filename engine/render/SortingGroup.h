// Sorts every renderer below it as one unit: the group's layer and order
// place the whole subtree, the renderers' own orders sort within it.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

// The order that places the object: that of the nearest enabled sorting group
// on it or an ancestor, else that of its first renderer, else 0.
int EffectiveSortingOrder(const GameObject& obj);

}  // namespace engine
