/*
 * Accepts an item on the back and swaps it with the one worn: the base put-in hands back the
 * displaced item, InWing throws that aside, then slides the new one into place.
 */
#include "characters/CharaWingVessel.h"

#include "characters/BodyPart.h"
#include "engine/tween/Tween.h"
#include "play/HitSth.h"

void CharaWingVessel::Start() {
    CharaVessel::Start();
    BodyPart::PutOnAuthored(this, nullptr);
}

bool CharaWingVessel::CanInVessel(Goods* inGoods) {
    return gameObject()->activeInHierarchy() && canHitVessel && BodyPart::BoxCovers(inGoods, transform()->position());
}

void CharaWingVessel::InWing(Goods* inGoods) {
    if (!inGoods) return;
    if (Goods* out = Vessel::PutInSth(inGoods)) {
        // The old item moves 0.5 toward x = 0, from 2 to 1.5, and lands 0.1 above the parent's
        // height.
        engine::Vector3 p = out->transform()->position();
        engine::Transform* par = transform()->parent();
        float y = (par ? par->position().y : transform()->position().y) + 0.1f;
        if (HitSth* hit = HitSth::Instance()) hit->LastTfReInVessel(out, {p.x > 0 ? p.x - 0.5f : p.x + 0.5f, y});
    }
    inGoods->SetThisSortingOrder(30);
    engine::Vector3 point;
    BodyPart::PointOf(inGoods->transform(), point);
    inGoods->move_Tween.Kill();
    inGoods->move_Tween = engine::tween::LocalMove(inGoods->transform(), {-point.x, -point.y, 0.05f}, 0.2f);
}
