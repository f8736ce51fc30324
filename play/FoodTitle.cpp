/*
 * Adds and removes an object's 3D colliders in the shared food registry as the tag is switched on
 * and off, without listing one twice. Both steps look the list up by foodType, so the kind must
 * stay the same while the tag is enabled.
 */
#include "play/FoodTitle.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "frame/DontDestory.h"

void FoodTitle::OnEnable() {
    auto& list = DontDestory::AllFoodTitleColl[foodType];
    for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>())
        if (std::none_of(list.begin(), list.end(), [c](const auto& r) { return r.Get() == c; })) list.emplace_back(c);
}

void FoodTitle::OnDisable() {
    // Found with find, since indexing the map would add an empty list for an unknown kind.
    auto it = DontDestory::AllFoodTitleColl.find(foodType);
    if (it == DontDestory::AllFoodTitleColl.end()) return;
    // Entries of destroyed colliders go with them.
    for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>())
        std::erase_if(it->second, [c](const auto& r) { return r.Get() == c; });
    std::erase_if(it->second, [](const auto& r) { return !r; });
}
