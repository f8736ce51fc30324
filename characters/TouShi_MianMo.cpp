/*
 * Runs the one-way course of a mask put on a head. EnableColl locks it and starts OnFace, which
 * shows the face sprite, waits, fades it and ends with OutVessel and RebuildAndInVessel.
 * RebuildReset brings back the held look, the opacity and the picking box for another use.
 */
#include "characters/TouShi_MianMo.h"

#include "engine/tween/Tween.h"
#include "frame/GameObjectPool.h"
#include "play/MyGlobal.h"

engine::SpriteRenderer* TouShi_MianMo::MaskInFace() {
    if (!maskInFaceSR)
        if (engine::Transform* t = transform()->Find("MaskInFace"))
            maskInFaceSR = t->gameObject()->GetComponent<engine::SpriteRenderer>();
    return maskInFaceSR.Get();
}

void TouShi_MianMo::Start() {
    TouShi::Start();
    MaskInFace();
}

void TouShi_MianMo::Reset() {
    TouShi::Reset();
    canRebuild = true;
    canInTrash = true;
}

void TouShi_MianMo::EnableColl(bool isInTou) {
    if (!isInTou) return;
    SetCanDrag(false);
    // Putting it on again restarts the sequence; a leftover wait or fade could otherwise end the
    // new wearing early.
    if (onFace_) StopCoroutine(onFace_);
    fadeTween_.Kill();
    onFace_ = StartCoroutine(OnFace());
}

engine::Routine TouShi_MianMo::OnFace() {
    co_await engine::WaitForEndOfFrame();
    move_Tween.Kill(true);
    if (maskHold) maskHold->SetActive(false);
    engine::SpriteRenderer* face = MaskInFace();
    if (face) face->gameObject()->SetActive(true);
    MyGlobal* g = MyGlobal::Instance();
    GameObjectPool* pool = GameObjectPool::Instance();
    engine::GameObject* smoke = g ? g->Smoke_Food() : nullptr;
    engine::Collider* box = PickBox();
    if (smoke && pool) pool->CreateObject(smoke, box ? box->bounds().center : transform()->position(), g->ActiveScene_Tf());
    co_await engine::WaitForSeconds(kOnFaceSeconds);
    // The callback holds a Ref, since the mask may be destroyed before the fade ends.
    engine::Ref<TouShi_MianMo> self(this);
    auto off = [self] {
        if (!self) return;
        self->OutVessel(true);
        self->RebuildAndInVessel();
    };
    engine::Ref<engine::SpriteRenderer> sr(MaskInFace());
    if (!sr) {
        // With no face sprite there is nothing to fade, so the mask leaves right after the wait.
        off();
        co_return;
    }
    fadeTween_ = engine::tween::Alpha([sr] { return sr ? sr->color : engine::Color::White(); },
                                      [sr](engine::Color c) {
                                          if (sr) sr->color = c;
                                      },
                                      0.0f, kFadeSeconds, gameObject())
                     .OnComplete(off);
}

void TouShi_MianMo::RebuildReset() {
    TouShi::RebuildReset();
    if (maskHold) maskHold->SetActive(true);
    if (engine::SpriteRenderer* face = MaskInFace()) {
        face->gameObject()->SetActive(false);
        // The fade ends at alpha 0; without this the mask would be invisible on the next face.
        face->color.a = 1;
    }
    SetCanDrag(true);
}
