/*
 * Puts a released item on the ground of the current location. DropDown takes it out of its
 * container, casts a ray down for the ground line, and then starts a sideways slide together with
 * either a timed fall or a small hop.
 */
#include "play/MyGroundLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "play/Goods.h"
#include "play/HitSth.h"
#include "play/MyGlobal.h"
#include "play/isHandVessel.h"

float MyGroundLine::PointFromGround(engine::Vector3 worldPos) {
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll({worldPos.x, worldPos.y}, {0, -1}))
        if (engine::Collider2D* c = hit.collider.Get(); c && c->gameObject()->name() == kGroundLineName)
            return hit.point.y;
    // Also the result for a point below the line, since the ray only looks down.
    return worldPos.y;
}

void MyGroundLine::DropDown(Goods* dropGoods) {
    if (dropGoods) DropDown(dropGoods, dropGoods->transform()->position());
}

void MyGroundLine::DropDown(Goods* dropGoods, engine::Vector3 dropPos) {
    if (!dropGoods) return;
    engine::Transform* tf = dropGoods->transform();
    MyGlobal* global = MyGlobal::Instance();
    if (engine::Transform* root = global ? global->ActiveScene_Tf() : nullptr) tf->SetParent(root, true);
    dropGoods->SetThisSortingOrder(0);
    dropGoods->parentVessel = nullptr;
    // An untilt already running (the release's or the take-out's, both to zero)
    // keeps its pace rather than slowing to the ground drop's.
    if (!(dropGoods->GetComponent<isHandVessel>() && tf->childCount() >= 2) && !dropGoods->rotateTween.IsActive())
        dropGoods->rotateTween = engine::tween::Rotate(tf, {0, 0, 0}, 0.5f);
    dropGoods->moveY_Tween.Kill();
    dropGoods->moveX_Tween.Kill();
    float floor = -std::numeric_limits<float>::infinity();
    if (global && global->rightDownRange) floor = global->rightDownRange->transform()->position().y;
    float ground = std::max(PointFromGround(dropPos), floor);
    dropGoods->moveX_Tween = engine::tween::MoveX(tf, dropPos.x, 0.2f);
    engine::Vector3 p = tf->position();
    if (p.y - ground > 0.5f) {
        // z takes the ground's y, so depth follows where the item lands, not where it was let go.
        tf->SetPosition({p.x, p.y, ground});
        // The time grows with the root of the height, as in free fall: 4 units take 1 s, and
        // FallDown then gets 0.3.
        float d = std::sqrt(p.y - ground) * 0.5f;
        HitSth::FallY(dropGoods, false, ground, d);
        dropGoods->FallDown(0.3f * d);
    } else {
        // Close to the ground: let go at 1.2 over ground at 1, the item rests at 1 and HopY gets
        // 1.7 and 1.
        float rest = std::min(dropPos.y, ground);
        tf->SetPosition({p.x, p.y, rest});
        HitSth::HopY(dropGoods, false, dropPos.y + 0.5f, rest);
    }
}
