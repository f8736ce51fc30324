// What the clothes owners share: the outfit's look on the seven part
// children, the analytics labels of the scene outfits, and loose garments
// taken from the pool.
#pragma once

#include <string>

#include "engine/core/Core.h"

class SetClothes;
class UndressedClothes;

namespace ClothesLook {

// Followed by the outfit's label.
inline constexpr const char* kClickEvent = "场景的服饰的点击_";
// The pool key of garments thrown out or given by a rack.
inline constexpr const char* kFloorClothesKey = "floorClothes";

// The analytics label of a scene outfit; empty for any other.
std::string Label(const std::string& clothesName);
// Logs the click event of a labelled outfit; nothing for any other.
void LogClick(const std::string& clothesName);

// Clears the sprite of each part child below owner.
void Undress(engine::Transform* owner);
// Looks the outfit up, copies its kind into the holder and puts each part's
// sprite and offset on the part children below owner, in part order. False,
// with an error line, at the first lookup that fails; what was done stays.
bool Dress(engine::Transform* owner, SetClothes& holder, const std::string& clothesName);

// A loose garment from the pool at pos under the current location, showing
// the outfit; none (with an error line) without the template or the pool.
UndressedClothes* TakeGarment(const std::string& poolKey, engine::Vector3 pos, const std::string& clothesName);

}  // namespace ClothesLook
