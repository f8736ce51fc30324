/*
 * CanPaly is the lock of one play: OnClick closes it once AniName has really started, and
 * OnComplete opens it when that same animation ends. The completion listener lives only that long,
 * so the idle loop that follows is not heard.
 */
#include "props/players/SpineAni_CollBtn.h"

#include "props/players/PlayerParts.h"

void SpineAni_CollBtn::Start() {
    if (!skeleton) skeleton = players::SkeletonAtOrBelow(this, "SpineAni_CollBtn");
    players::ListenToTaps(this, collButton, touchItem);
}

void SpineAni_CollBtn::OnClick() {
    engine::SkeletonAnimation* s = skeleton.Get();
    if (!CanPaly || !s || !s->valid()) return;
    // An unknown name plays nothing; the prop stays ready.
    if (!s->state().SetAnimation(0, AniName, false)) return;
    if (collButton) collButton->canClick = false;
    CanPaly = false;
    players::ListenOnce(s->state().Complete, this, &SpineAni_CollBtn::OnComplete);
}

void SpineAni_CollBtn::OnComplete(engine::TrackEntry* entry) {
    // Another animation's completion must not unlock the prop early.
    if (!entry || entry->animationName() != AniName) return;
    CanPaly = true;
    if (collButton) collButton->canClick = true;
    engine::SkeletonAnimation* s = skeleton.Get();
    if (!s) return;
    s->state().Complete.Remove(this, &SpineAni_CollBtn::OnComplete);
    players::BackToIdle(*s, startAniName);
    // Has to come last, since it overrides the canClick set above; CanPaly stays true for touches.
    if (!IsCanClick && collButton) collButton->canClick = false;
}
