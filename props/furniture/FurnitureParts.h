// Small helpers the furniture shares: finding a named part and playing a
// sound field that may be left at none.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "frame/SoundType.h"

// The descendant of that name into `part`; a part set in the scene is kept
// when there is no such child.
void FindPart(engine::Transform* root, std::string_view name, engine::Ref<engine::GameObject>& part);
class MyCollButton;

// The click button on the object; without one, those on the two parts.
std::vector<MyCollButton*> TapButtons(engine::GameObject* self, const engine::Ref<engine::GameObject>& a,
                                      const engine::Ref<engine::GameObject>& b);
// Plays `sound` unless it is none.
void PlayFurnitureSound(SoundType sound);
