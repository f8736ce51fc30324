/*
 * Presets the wing toy and makes sure it has a "Point" child to hang by.
 */
#include "play/CharaWing.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "frame/FindHelper.h"

void CharaWing::Reset() {
    Toys::Reset();
    // Erasing before inserting leaves the wing kind first and listed once, however often Reset
    // runs.
    std::erase(hitCharaTitles, _MyTitleEnum::characters_Wing);
    hitCharaTitles.insert(hitCharaTitles.begin(), _MyTitleEnum::characters_Wing);
    if (FindHelper::FindChild(transform(), kPointName)) return;
    engine::LogError(kNoPoint);
    engine::GameObject* point = engine::Engine::Current().CreateObject(kPointName, transform());
    point->transform()->SetLocalPosition({0, 0, 0});
    point->transform()->SetSiblingIndex(0);
}
