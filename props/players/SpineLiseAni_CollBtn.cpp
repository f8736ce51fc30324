/*
 * OnClick draws a name from AniName, plays it once and locks the prop through CanPaly; OnComplete
 * unlocks it, drops its listener and restores the idle animation. A refused name leaves the lock
 * open.
 */
#include "props/players/SpineLiseAni_CollBtn.h"

#include "props/players/PlayerParts.h"

void SpineLiseAni_CollBtn::Start() {
    if (!skeleton) skeleton = players::SkeletonAtOrBelow(this, "SpineLiseAni_CollBtn");
    players::ListenToTaps(this, collButton, touchItem);
}

void SpineLiseAni_CollBtn::OnClick() {
    engine::SkeletonAnimation* s = skeleton.Get();
    if (!CanPaly || !s || !s->valid()) return;
    // An empty list has no valid index to draw, so it must be caught before RandomIndex.
    if (AniName.empty()) {
        engine::LogWarning("SpineLiseAni_CollBtn: " + gameObject()->name() + " has no tap animations");
        return;
    }
    // An unknown name plays nothing; the prop stays ready.
    if (!s->state().SetAnimation(0, AniName[players::RandomIndex(AniName.size())], false)) return;
    CanPaly = false;
    players::ListenOnce(s->state().Complete, this, &SpineLiseAni_CollBtn::OnComplete);
}

void SpineLiseAni_CollBtn::OnComplete(engine::TrackEntry* entry) {
    // The drawn name is not stored, so the end of a play is recognised by not being the idle one.
    if (!entry || entry->animationName() == startAniName) return;
    CanPaly = true;
    engine::SkeletonAnimation* s = skeleton.Get();
    if (!s) return;
    s->state().Complete.Remove(this, &SpineLiseAni_CollBtn::OnComplete);
    players::BackToIdle(*s, startAniName);
}
