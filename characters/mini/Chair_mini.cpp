/*
 * Seats what is put on the chair. The listeners from Start switch a character between sitting and
 * relaxed limbs, while HowDoInVessel moves the item to a landing point taken from the ordinary
 * container logic. putInEase picks the motion: OutBounce gives a fall or a hop in y with a
 * separate x tween, and other values give one straight tween.
 */
#include "characters/mini/Chair_mini.h"

#include <cmath>

#include "characters/mini/Chara_mini.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/Tween.h"
#include "play/HitSth.h"
#include "play/IChara.h"

void Chair_mini::Start() {
    MiniPlayVessel::Start();
    engine::Ref<Chair_mini> self(this);
    onChildAdded.AddListener({GetHandle(), "SitDown"}, [self](Goods* g) {
        if (self) self->CharacterSitDown(g, true);
    });
    onChildRemoved.AddListener({GetHandle(), "StandUp"}, [self](Goods* g) {
        if (self) self->CharacterSitDown(g, false);
    });
}

void Chair_mini::CharacterSitDown(Goods* tran, bool isSitDown) {
    IChara* chara = tran ? tran->GetComponent<IChara>() : nullptr;
    if (!chara) return;
    if (isSitDown) chara->SitDown();
    else chara->ResetLimbsRotate();
}

void Chair_mini::HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) {
    HitSth* hit = HitSth::Instance();
    if (!hit || !inGoods) return;
    engine::Vector3 end;
    hit->_HitRock(inGoods, dropPos, this, end);
    hit->SortingGoods(this, end, inGoods);
    // The depth the sorting chose, not the one the landing point was taken with.
    end.z = inGoods->transform()->localPosition().z;
    if (inGoods->GetComponent<Chara_mini>() || inGoods->GetComponent<IChara>()) end.y -= charaMoveDownY;

    engine::Transform* it = inGoods->transform();
    if (putInEase == engine::Ease::OutBounce) {
        // The landing point is local to the chair, so it is turned into world space before the two
        // heights are compared.
        const float above = it->position().y - transform()->TransformPoint(end).y;
        if (above > 0.5f) {
            // The time grows with the root of the height: 4 units above gives d = 2 * 0.5 = 1 and
            // passes 0.3 to FallDown, while 1 unit gives 0.5 and 0.15.
            const float d = std::sqrt(above) * 0.5f;
            HitSth::FallY(inGoods, true, end.y, d);
            inGoods->FallDown(0.3f * d);
        } else {
            HitSth::HopY(inGoods, true, end.y + 0.5f, end.y);
        }
        // Only x is tweened here, because FallY or HopY already drives y. The old x tween is
        // killed first, so two do not pull at once.
        inGoods->moveX_Tween.Kill();
        inGoods->moveX_Tween = engine::tween::LocalMoveX(it, end.x, 0.2f);
        return;
    }
    inGoods->move_Tween.Kill();
    inGoods->move_Tween = engine::tween::LocalMove(it, end, 0.2f);
    inGoods->move_Tween.SetEase(engine::Ease::OutQuad);
}

void Chair_mini::Reset() {
    MiniPlayVessel::Reset();
    pointCount = 1;
    onlyInclude = true;
    Mytitle = _MyTitleEnum::chair_mini;
    maxCount = 1;
    putInEase = engine::Ease::Unset;
    if (!gameObject()->GetComponent<engine::SortingGroup>()) gameObject()->AddComponent<engine::SortingGroup>();
}
