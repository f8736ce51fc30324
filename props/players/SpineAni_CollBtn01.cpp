/*
 * One tap sets off two chains: an item drop after kItemDelay, and the figure's animation, whose
 * completion starts the fade-out and the timer for ComeBack. OnClick locks the button and, with a
 * picture present, the collider; ComeBack releases both. Delayed steps hold a Ref to this
 * component and test it before use, and fade_ holds the single fade in progress.
 */
#include "props/players/SpineAni_CollBtn01.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/DontDestory.h"
#include "frame/GameObjectPool.h"
#include "play/MyCollButton.h"
#include "play/MyGlobal.h"
#include "props/players/PlayerParts.h"

void SpineAni_CollBtn01::Start() {
    if (!skeleton) skeleton = players::SkeletonAtOrBelow(this, "SpineAni_CollBtn01");
    button_ = gameObject()->GetComponent<MyCollButton>();
    if (button_)
        button_->OnMouseClick.Add(this, &SpineAni_CollBtn01::OnClick);
    else
        engine::LogWarning("SpineAni_CollBtn01: " + gameObject()->name() + " has no MyCollButton");
    // Own copies, so that fading this figure leaves others of the same data alone.
    if (engine::SkeletonAnimation* s = skeleton.Get())
        if (engine::MeshRenderer* r = s->meshRenderer()) r->materials();
}

void SpineAni_CollBtn01::OnClick() {
    if (isBingSound)
        if (DontDestory* root = DontDestory::Instance()) root->PlayClickBingSound();
    // Stops a second tap from dropping another item while the figure is out; ComeBack turns it on
    // again.
    if (MyCollButton* b = button_.Get()) b->canClick = false;
    // Without a SpriteRenderer on this object the figure is not started here, but the item drop
    // below still goes ahead.
    if (auto* picture = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        if (engine::SkeletonAnimation* s = skeleton.Get()) {
            s->gameObject()->SetActive(true);
            s->state().SetAnimation(0, AniName, false);
        }
        if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        picture->SetEnabled(false);
    }
    if (engine::SkeletonAnimation* s = skeleton.Get())
        players::ListenOnce(s->state().Complete, this, &SpineAni_CollBtn01::OnComplete);
    // The object may be gone when the delay ends, so the callback tests this Ref instead of
    // relying on a bare this.
    engine::Ref<SpineAni_CollBtn01> self(this);
    CallBack<> drop = [self] {
        if (self) self->DropItem();
    };
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(drop, kItemDelay));
}

void SpineAni_CollBtn01::DropItem() {
    engine::GameObject* parent = items.Get();
    // Checked before the draw, because k can be as high as 5: five children are refused, and with
    // eight the last two are never drawn.
    if (!parent || parent->transform()->childCount() < kItemCount) {
        engine::LogWarning("SpineAni_CollBtn01: " + gameObject()->name() + " needs six item templates");
        return;
    }
    GameObjectPool* pool = GameObjectPool::Instance();
    if (!pool) return;
    const int k = engine::Random::Range(0, kItemCount);
    // The pool is given the chosen child as its template. A draw of 3 takes child 3, and the
    // result is named "items3".
    engine::GameObject* item = pool->CreateObject(parent->transform()->GetChild(k)->gameObject(), {0, 0, 0});
    if (!item) return;
    item->SetName("items" + std::to_string(k));
    // The parent is set before the local position, so that zero means this object's own origin.
    item->transform()->SetParent(transform());
    item->transform()->SetLocalPosition({0, 0, 0});
}

// Timed from the animation's end: the figure is transparent after 1 s and ComeBack runs at 5 s,
// leaving about 4 s out of sight.
void SpineAni_CollBtn01::OnComplete(engine::TrackEntry*) {
    // An earlier fade still running would write the same material colour as the new one.
    fade_.Kill();
    fade_ = Fade(0, kFadeOutSeconds);
    engine::Ref<SpineAni_CollBtn01> self(this);
    CallBack<> back = [self] {
        if (self) self->ComeBack();
    };
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(back, kBackAfter));
}

void SpineAni_CollBtn01::ComeBack() {
    if (MyCollButton* b = button_.Get()) b->canClick = true;
    engine::SkeletonAnimation* s = skeleton.Get();
    if (s) {
        // Must go before the replay below; otherwise that animation's completion could start
        // another fade-out and another return.
        s->state().Complete.Remove(this, &SpineAni_CollBtn01::OnComplete);
        s->state().SetAnimation(0, AniName, false);
    }
    fade_.Kill();
    fade_ = Fade(1, 0.01f);
    MyGlobal* g = MyGlobal::Instance();
    GameObjectPool* pool = GameObjectPool::Instance();
    // A non-null smoke implies that g is set, which is why g is used below without a further test.
    if (engine::GameObject* smoke = g ? g->Smoke_Food() : nullptr; smoke && pool)
        pool->CreateObject(smoke->name(), smoke, transform()->position() + engine::Vector3{0, 1, 0},
                           engine::Quaternion::Identity(), g->ActiveScene_Tf());
    // Clears the replay just started, mixing out over 0.01 s, so the figure does not act again
    // until the next tap.
    if (s) s->state().SetEmptyAnimation(0, 0.01f);
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}

// Tweens the alpha of the figure's material, and returns an empty tween when the skeleton,
// renderer or material is missing. Both lambdas hold the material by shared pointer, so it lives
// as long as they do.
engine::Tween SpineAni_CollBtn01::Fade(float alpha, float seconds) {
    engine::SkeletonAnimation* s = skeleton.Get();
    engine::MeshRenderer* r = s ? s->meshRenderer() : nullptr;
    std::shared_ptr<engine::Material> m = r ? r->sharedMaterial() : nullptr;
    if (!m) return {};
    return engine::tween::Alpha([m] { return m->color(); }, [m](engine::Color c) { m->SetColor(c); }, alpha,
                                seconds, gameObject());
}
