/*
 * Plays one comic page and hands over to the next. Start places the page and, if it moves, slides
 * it in and then plays it. PlaySpineAni starts the animation or the scale-in, and the animation's
 * Complete event brings EndAni, which turns on nextGameObj or ends the comic. A page that does not
 * move is played by the EndAni of the page before it.
 */
#include "frame/SpineAniPlay.h"

#include "engine/tween/Tween.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/SaveReadInfo.h"
#include "play/SceneProperty.h"

using namespace engine;

namespace {
constexpr float kOffScreen = 5.4f;
constexpr const char* kLoadingScene = "Loading";

float HalfScreenWidth() {
    SceneProperty* sp = SceneProperty::Instance();
    return sp ? sp->HalfScreenWidth_World() : 0.0f;
}
}  // namespace

void SpineAniPlay::FindAnimation() {
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<SkeletonAnimation>(true);
}

// Called from both Start and PlaySpineAni; the flag stops a second subscription, which would run
// EndAni twice per completion.
void SpineAniPlay::SubscribeEnd() {
    SkeletonAnimation* ani = skeletonAnimation.Get();
    if (!ani || subscribed_) return;
    ani->state().Complete.Add(this, &SpineAniPlay::EndAni);
    subscribed_ = true;
}

void SpineAniPlay::UnsubscribeEnd() {
    if (SkeletonAnimation* ani = skeletonAnimation.Get()) ani->state().Complete.Remove(this, &SpineAniPlay::EndAni);
    subscribed_ = false;
}

void SpineAniPlay::Start() {
    started_ = true;
    Transform* tr = transform();
    // The x set in the scene is the slide's goal, so it is read before the page is moved
    // off-screen.
    MoveX = tr->localPosition().x;
    Transform* parent = tr->parent();
    std::string parentName = parent ? parent->gameObject()->name() : "";
    bool offScreenParent = parentName == "_1" || parentName == "_2";
    // With a half width of 9.6, "_1" starts at -15 and "_2" at 15.
    if (parentName == "_1") startX = -kOffScreen - HalfScreenWidth();
    else if (parentName == "_2") startX = HalfScreenWidth() + kOffScreen;
    if (IsMove && offScreenParent) {
        Vector3 p = tr->localPosition();
        tr->SetLocalPosition({startX, p.y, 0});
    }
    FindAnimation();
    SubscribeEnd();
    if (IsMove) {
        // A Ref, since the page may be destroyed before the slide ends.
        Ref<SpineAniPlay> self(this);
        tween::LocalMoveX(tr, MoveX, 0.5f).SetTarget(Ref<GameObject>(gameObject())).OnComplete([self] {
            if (self) self->PlaySpineAni();
        });
    }
}

void SpineAniPlay::PlaySpineAni() {
    LogError(gameObject()->name());
    if (isNoSpineAni) {
        Ref<GameObject> next = nextGameObj;
        tween::Scale(transform(), Vector3{1, 1, 1}, 1.0f)
            .SetTarget(Ref<GameObject>(gameObject()))
            .OnComplete([next] {
                if (next) next->SetActive(true);
            });
        return;
    }
    const std::string& name = gameObject()->name();
    // Pages with other names are not started here; they keep the EndAni subscription made in
    // Start.
    if (name != "1-2" && name != "1-1") return;
    // A page chained in before its first frame has not looked itself up yet.
    if (!started_) FindAnimation();
    SkeletonAnimation* ani = skeletonAnimation.Get();
    if (!ani) {
        LogWarning("SpineAniPlay: page \"" + name + "\" has no animation");
        return;
    }
    SubscribeEnd();
    ani->state().SetAnimation(0, aniName, false);
}

void SpineAniPlay::EndAni(TrackEntry*) {
    // A looping animation completes once per loop; unsubscribing first lets the chain advance only
    // once.
    UnsubscribeEnd();
    if (GameObject* next = nextGameObj.Get()) {
        next->SetActive(true);
        SpineAniPlay* page = next->GetComponent<SpineAniPlay>();
        // A moving page plays when its slide ends.
        if (page && !page->IsMove) page->PlaySpineAni();
        return;
    }
    // End of the chain: the page named kLastPage waits for closeBtn, another one goes on to
    // loading by itself.
    if (gameObject()->name() != kLastPage) {
        // On the persistent host: the comic may be gone before it fires.
        CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(
            [] {
                SaveReadInfo* save = SaveReadInfo::Instance();
                if (!save) return;
                save->DataInfo()->watchedOPAnim = true;
                save->CreateJson();
                Engine::Current().LoadScene(kLoadingScene);
            },
            0.5f));
        return;
    }
    if (Button* btn = closeBtn.Get()) btn->SetEnabled(true);
}
