/*
 * Takes goods out of this container again as soon as they arrive and hands them to the first
 * outcome that applies.
 */
#include "props/food/EndToTargetVessel.h"

void EndToTargetVessel::HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) {
    if (!inGoods) return;
    const engine::Vector3 end = GetEndPosInVessel(inGoods, dropPos);
    inGoods->OutVessel(false);
    // Makes a world point of the landing offset: (1, 0) in a container at (5, 2) gives (6, 2).
    const engine::Vector3 from = end + transform()->position();
    Vessel* target = targetVessel.Get();
    if (target && target->CanInVessel(inGoods))
        target->InVessel(inGoods, from);
    else if (isReInVessel)
        inGoods->HitVessel(engine::Vector2(from));
    else
        inGoods->DropInGroundLine(engine::Vector2(from));
}

void EndToTargetVessel::Reset() { putInEase = engine::Ease::Unset; }
