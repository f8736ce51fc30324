/*
 * Hands a dropped item straight on to the target container, or to the ground line when the target
 * cannot take it.
 */
#include "characters/mini/EndToTargetMiniPlayVessel.h"

#include "play/MyGroundLine.h"

void EndToTargetMiniPlayVessel::HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) {
    if (!inGoods) return;
    // Worked out before OutVessel, while the item still belongs to this container.
    engine::Vector3 end = GetEndPosInVessel(inGoods, dropPos);
    inGoods->OutVessel(false);
    Vessel* target = targetVessel.Get();
    // A container set as its own target would take the item back in here, so that case goes to the
    // ground line.
    if (target && target != this && target->CanInVessel(inGoods)) {
        engine::Vector3 at = transform()->TransformPoint(end);
        target->InVessel(inGoods, {at.x, at.y, 0});
        return;
    }
    if (!target) engine::LogError("EndToTargetMiniPlayVessel " + gameObject()->name() + ": no target container");
    if (MyGroundLine* ground = MyGroundLine::Instance()) ground->DropDown(inGoods);
}

void EndToTargetMiniPlayVessel::Reset() {
    MiniPlayVessel::Reset();
    putInEase = engine::Ease::Unset;
}
