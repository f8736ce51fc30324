/*
 * Base behaviour shared by body-part containers: registration by kind on waking, a cached owner
 * lookup and gathering of a holder's containers.
 */
#include "play/CharaVessel.h"

#include "characters/Character.h"
#include "frame/DontDestory.h"

bool CharaVessel::CanInVessel(Goods*) { return false; }

void CharaVessel::SetVesselCanUse(bool canUse) { canHitVessel = canUse; }

engine::Transform* CharaVessel::HitPointTf() { return hitPointTf_ ? hitPointTf_->transform() : transform(); }

void CharaVessel::Awake() {
    Vessel::Awake();
    Register(this);
}

Character* CharaVessel::Chara() {
    // The flag also remembers a failed search, so a holder without a character is not searched
    // again on each call.
    if (!charaLooked_) {
        charaLooked_ = true;
        _chara = gameObject()->GetComponentInParent<Character>(true);
    }
    return _chara.Get();
}

void CharaVessel::Register(CharaVessel* vessel) {
    if (vessel) DontDestory::AddEntry(DontDestory::AllCharaVesselDic[vessel->Mytitle], vessel);
}

void CharaVessel::CollectDirectChildren(engine::Transform* holder, ICharaVesselPar::CharaVesselDic& dic) {
    // Entries are appended and dic is not cleared, so a second pass over the same holder lists its
    // containers twice.
    if (!holder) return;
    for (int i = 0; i < holder->childCount(); ++i)
        if (CharaVessel* v = holder->GetChild(i)->gameObject()->GetComponent<CharaVessel>())
            dic[v->Mytitle].emplace_back(v);
}
