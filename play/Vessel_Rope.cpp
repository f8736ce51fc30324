/*
 * Replaces the landing motion with a hang: the character's local x against child 0 picks the side,
 * children 0 and 1 bound the height, and body, position and one arm tween together over the same
 * duration.
 */
#include "play/Vessel_Rope.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/tween/Tween.h"
#include "play/CharaVessel.h"

void Vessel_Rope::HowDoInVessel(Goods* inGoods, engine::Vector3) {
    // Other character kinds have no arms to hang by; they stay where dropped.
    Character* chara = inGoods ? inGoods->GetComponent<Character>() : nullptr;
    if (!chara || transform()->childCount() < 2) return;
    const engine::Vector3 top = transform()->GetChild(0)->localPosition();
    const float bottomY = transform()->GetChild(1)->localPosition().y;
    engine::Transform* tf = chara->transform();
    chara->rotateTween.Kill();
    chara->move_Tween.Kill();

    const engine::Vector3 at = tf->localPosition();
    const bool right = at.x >= top.x;
    // std::clamp needs its low bound first, so the ends are ordered here. With ends at 2 and -1, a
    // drop at 3 hangs at 2.
    const float y = std::clamp(at.y, std::min(bottomY, top.y), std::max(bottomY, top.y));
    chara->rotateTween = engine::tween::LocalRotate(tf, {0, 0, right ? -kBodyTurn : kBodyTurn}, duration);
    chara->move_Tween = engine::tween::LocalMove(tf, {right ? kSideX : -kSideX, y, at.z}, duration);
    // A drop on the right moves the lArm pair, one on the left the rArm pair.
    engine::Tween& armTween = right ? chara->lArm_Tween : chara->rArm_Tween;
    CharaVessel* arm = (right ? chara->lArm_Hand : chara->rArm_Hand).Get();
    armTween.Kill();
    if (arm) armTween = engine::tween::LocalRotate(arm->transform(), {0, 0, right ? -kArmTurn : kArmTurn}, duration);
}

void Vessel_Rope::Reset() {
    Mytitle = _MyTitleEnum::justCharacter;
    onlyInclude = true;
    pointCount = 2;
    putInEase = engine::Ease::Unset;
}
