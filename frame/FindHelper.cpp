/*
 * Each level of the recursion asks its own children before descending; a none parent ends it with
 * none.
 */
#include "frame/FindHelper.h"

engine::Transform* FindHelper::FindChild(engine::Transform* goParent, std::string_view goName) {
    if (!goParent) return nullptr;
    if (engine::Transform* direct = goParent->Find(goName)) return direct;
    for (int i = 0; i < goParent->childCount(); ++i)
        if (engine::Transform* hit = FindChild(goParent->GetChild(i), goName)) return hit;
    return nullptr;
}
