/*
 * Adds a pose step after the base put-in: the item's local rotation and scale tween to those of
 * the child cached in Start.
 */
#include "play/Vessel_PRS.h"

#include "engine/tween/Tween.h"

void Vessel_PRS::Start() {
    Vessel::Start();
    if (transform()->childCount() > 0) point_Tf = transform()->GetChild(0)->gameObject();
}

void Vessel_PRS::InVessel(Goods* inGoods, engine::Vector3 dropPos) {
    Vessel::InVessel(inGoods, dropPos);
    engine::Transform* point = point_Tf ? point_Tf->transform() : nullptr;
    // After the base call the item may not have this vessel as its parent; its pose tweens are
    // then left alone.
    if (!inGoods || !point || inGoods->parentVessel.Get() != this) return;
    engine::Transform* tf = inGoods->transform();
    inGoods->rotateTween.Kill();
    inGoods->scaleTween.Kill();
    inGoods->rotateTween = engine::tween::LocalRotate(tf, point->localEulerAngles(), kPoseTime);
    inGoods->scaleTween = engine::tween::Scale(tf, point->localScale(), kPoseTime);
}

void Vessel_PRS::Reset() {
    maxCount = 1;
    pointCount = 1;
    onlyInclude = true;
}
