/*
 * Matches the grip by object name alone: the first such child wins, whatever components it has.
 */
#include "characters/HandPoint.h"

engine::Transform* HandPoint::Of(engine::Transform* item) {
    if (!item) return nullptr;
    for (int i = 0; i < item->childCount(); ++i)
        if (engine::Transform* c = item->GetChild(i); c->gameObject()->name() == "HandPoint") return c;
    return nullptr;
}
