// What tiny figures and tiny food share: the drag kept inside a range of the
// location's miniature play set, the lift under the set's drag parent, and
// the way back into the container the item was last pressed in.
#pragma once

#include "engine/core/Core.h"

class Goods;
class Vessel;

namespace MiniPlayGoods {


// Moves the item to the clamped point; without a range to keep to it stays.
void SetPosition(Goods& item, int& p0Index, engine::Vector3 posW);
// Remembers the container on each press, before the lift takes the item out.
// Call before Goods::InitAll so the press sees the container first.
void RememberContainerOnPress(Goods& item, engine::Ref<Vessel>& lastInVessel);
// After the ordinary lift: under the set's drag parent at its sorting order.
void Lift(Goods& item);
// In place of a fall to the ground line: back into the remembered container,
// or left where it was released.
void BackToLastVessel(Goods& item, engine::Ref<Vessel>& lastInVessel);

}  // namespace MiniPlayGoods
