/*
 * Climbs from the object towards the root and stops at the first enabled sorting group; disabled
 * groups are passed over.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

int EffectiveSortingOrder(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        for (SortingGroup* g : o->GetComponents<SortingGroup>())
            if (g->enabled()) return g->sortingOrder;
    if (Renderer* r = obj.GetComponent<Renderer>()) return r->sortingOrder;
    return 0;
}

}  // namespace engine
