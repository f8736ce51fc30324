/*
 * Drives a make-up tool through one hold. OnPress starts the particles, the looped sound and the
 * HitTou polling; HitTou asks HitTouOnDrag for a head twice and passes an agreed one to MakeUp,
 * which changes the face, takes the tool out of the finger and offers it to a hand. isHitAllVessel
 * ties the ends together: a press sets it, MakeUp clears it, and ToHitAllVessel reads it to decide
 * whether the base drop runs.
 */
#include "characters/HuaZhuang.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "engine/particles/ParticleSystem.h"
#include "frame/AudioManager.h"
#include "frame/DontDestory.h"
#include "frame/GameObjectPool.h"
#include "play/HitSth.h"
#include "play/MyGlobal.h"
#include "play/TouchFrame.h"

void HuaZhuang::Start() {
    Toys::Start();
    if (engine::Transform* tip = transform()->Find("huaZhuangPoint")) huaZhuangPoint = tip->gameObject();
    if (auto* ps = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) effect = ps->gameObject();
    if (effect) effect->SetActive(false);
    engine::Ref<HuaZhuang> self(this);
    const engine::Handle owner = GetHandle();
    // The handlers hold a Ref, so a call after the tool is destroyed does nothing.
    MyOnTouchDown.AddListener({owner, "HuaZhuangDown"}, [self] {
        if (self) self->OnPress();
    });
    MyOnTouchUp.AddListener({owner, "HuaZhuangUp"}, [self] {
        if (self) self->OnRelease();
    });
}

void HuaZhuang::ToHitAllVessel() {
    if (isHitAllVessel) Toys::ToHitAllVessel();
}

engine::Vector3 HuaZhuang::TipPosition() {
    return (huaZhuangPoint ? huaZhuangPoint->transform() : transform())->position();
}

CharaTouVessel* HuaZhuang::HitTouOnDrag() {
    auto it = DontDestory::AllCharaVesselDic.find(_MyTitleEnum::characters_Tou);
    if (it == DontDestory::AllCharaVesselDic.end()) return nullptr;
    std::vector<CharaTouVessel*> heads;
    for (const engine::Ref<CharaVessel>& ref : it->second)
        if (auto* tou = dynamic_cast<CharaTouVessel*>(ref.Get()); tou && tou->gameObject()->activeInHierarchy())
            heads.push_back(tou);
    // Smaller z comes first, and heads at equal z keep their dictionary order.
    std::stable_sort(heads.begin(), heads.end(), [](CharaTouVessel* a, CharaTouVessel* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    const engine::Vector3 tip = TipPosition();
    for (CharaTouVessel* tou : heads) {
        Character* c = tou->Chara();
        if (!c) continue;
        const engine::Vector3 p = tou->HitPointTf()->position();
        // Depth is left out of the distance. Offsets of 0.6 in x and y give about 0.85 and pass;
        // an offset of 1 in x alone is already too far.
        if (std::hypot(p.x - tip.x, p.y - tip.y) >= kReach) continue;
        const CharacterFace face = c->GetNowFace();
        // A skipped face does not end the search, so a head further back can still be chosen.
        if (face == CharacterFace::huazhuang || face == CharacterFace::shui) continue;
        return tou;
    }
    return nullptr;
}

void HuaZhuang::OnPress() {
    isHitAllVessel = true;
    if (effect) effect->SetActive(true);
    // Without this, a repeated press would leave two loops polling at once.
    if (hitTou_) StopCoroutine(hitTou_);
    hitTou_ = StartCoroutine(HitTou());
    if (AudioManager* audio = AudioManager::Instance()) sourceItem = audio->PlaySound(dragPlaySound, true);
}

void HuaZhuang::OnRelease() {
    if (effect) effect->SetActive(false);
    if (hitTou_) StopCoroutine(hitTou_);
    // A freed channel may already play another sound.
    AudioSourceItem* channel = sourceItem.Get();
    if (channel && channel->audioname == engine::EnumName(dragPlaySound))
        if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(channel);
    sourceItem = nullptr;
}

engine::Routine HuaZhuang::HitTou() {
    for (;;) {
        engine::Ref<CharaTouVessel> seen(HitTouOnDrag());
        canAddWater = static_cast<bool>(seen);
        co_await engine::WaitForSeconds(kCheckSeconds);
        // The head may be destroyed during the wait, hence the Ref. A mismatch restarts the loop
        // at once: with head A at 0 s and B at 0.2 s, B becomes the new first check and can be
        // made up at 0.4 s.
        if (canAddWater && seen && HitTouOnDrag() == seen.Get()) {
            MakeUp(seen.Get());
            co_return;
        }
    }
}

void HuaZhuang::MakeUp(CharaTouVessel* tou) {
    Character* c = tou->Chara();
    if (!c) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::huaZhuang);
    MyGlobal* g = MyGlobal::Instance();
    GameObjectPool* pool = GameObjectPool::Instance();
    if (engine::GameObject* smoke = g ? g->Smoke_HuaZhuang() : nullptr; smoke && pool)
        pool->CreateObject(smoke, tou->HitPointTf()->position(), g->ActiveScene_Tf());
    engine::Ref<Character> ref(c);
    CallBack<> done = [ref] {
        if (!ref) return;
        ref->SetFaceCanChanged(true);
        ref->ChangeFace(CharacterFace::moren);
    };
    c->ChangeFaceAMinites(CharacterFace::huazhuang, std::move(done));
    // The lock follows the change, and the callback lifts it before going back to moren, so
    // neither change is requested while locked.
    c->SetFaceCanChanged(false);
    // Cleared before the release below, which would otherwise run the ordinary drop.
    isHitAllVessel = false;
    // Out of the finger as a release would do: the base release (no drop), then ours.
    if (TouchFrame* touch = TouchFrame::Instance()) touch->RemoveTouchItem_Up(this);
    auto& dic = c->ChildCharaVesselDic();
    auto hands = dic.find(_MyTitleEnum::characters_hand);
    // Without a hand container the make-up still counts and the tool has left the finger; only the
    // hand-over is skipped.
    if (hands == dic.end() || hands->second.empty() || !hands->second.front()) return;
    if (HitSth* hit = This_HitSth()) hit->_HitHand(hands->second.front()->transform(), this);
}
