/*
 * Plays an endless hop on one object while switching through a list of figures, one visible at a
 * time. Loop sets the timing with its waits and starts the move and scale tweens, whose handles
 * are kept in two members so that a new phase or OnDisable can kill them. After a first squash of
 * 0.1 s, each round takes 0.5 + 0.3 + 0.5 + 0.1 = 1.4 s.
 */
#include "frame/LoadingAnim.h"

using namespace engine;

namespace {
constexpr Vector3 kSquash{1.1f, 0.9f, 1};
constexpr Vector3 kStretch{0.95f, 1.05f, 1};
constexpr Vector3 kRest{1, 1, 1};
}  // namespace

// Remembered once, so that a hop cut off in mid-air cannot raise the rest height; Loop returns the
// object to it at each start.
void LoadingAnim::Awake() { restY_ = transform()->localPosition().y; }

void LoadingAnim::OnEnable() { StartCoroutine(Loop(), "Loop"); }

// Only the scale is restored here; the height is put right when Loop next starts.
void LoadingAnim::OnDisable() {
    moveTween_.Kill();
    scaleTween_.Kill();
    transform()->SetLocalScale(kRest);
}

void LoadingAnim::HideAll() {
    for (auto& figure : ren)
        if (GameObject* g = figure.Get()) g->SetActive(false);
}

void LoadingAnim::ShowCurrent() {
    // An index out of range falls back to 0 before the empty check, so it is usable once figures
    // exist.
    if (nowIndex < 0 || nowIndex >= static_cast<int>(ren.size())) nowIndex = 0;
    if (ren.empty()) return;
    if (GameObject* g = ren[nowIndex].Get()) g->SetActive(true);
}

Routine LoadingAnim::Loop() {
    Transform* tr = transform();
    Ref<GameObject> self(gameObject());
    Vector3 p = tr->localPosition();
    tr->SetLocalPosition({p.x, restY_, p.z});
    HideAll();
    ShowCurrent();
    scaleTween_.Kill();
    scaleTween_ = tween::Scale(tr, kSquash, 0.1f).SetUpdate(true).SetTarget(self);
    co_await WaitForSeconds(0.1f);
    while (true) {
        scaleTween_.Kill();
        scaleTween_ = tween::Scale(tr, kStretch, 0.3f).SetUpdate(true).SetTarget(self);
        moveTween_.Kill();
        moveTween_ = tween::LocalMoveY(tr, restY_ + 1, 0.5f).SetEase(Ease::OutQuad).SetUpdate(true).SetTarget(self);
        co_await WaitForSeconds(0.5f);

        scaleTween_.Kill();
        scaleTween_ = tween::Scale(tr, kRest, 0.3f).SetUpdate(true).SetTarget(self);
        // The landing squash follows the scale-back; the handle moves to it so a
        // disable still kills what is running.
        Ref<LoadingAnim> me(this);
        // The scale-back ends with the fall at 0.3 s, then two 0.15 s passes squash and release by
        // 0.6 s. That leaves 0.2 s of the following pause before the next squash.
        scaleTween_.OnComplete([me, self, tr] {
            if (!me || !self) return;
            me->scaleTween_ = tween::Scale(tr, kSquash, 0.15f)
                              .SetLoops(2, LoopType::Yoyo)
                              .SetEase(Ease::InOutQuad)
                              .SetUpdate(true)
                              .SetTarget(self);
        });
        moveTween_.Kill();
        moveTween_ = tween::LocalMoveY(tr, restY_, 0.3f).SetEase(Ease::InQuad).SetUpdate(true).SetTarget(self);
        co_await WaitForSeconds(0.3f);

        if (!ren.empty()) {
            if (nowIndex >= 0 && nowIndex < static_cast<int>(ren.size()))
                if (GameObject* g = ren[nowIndex].Get()) g->SetActive(false);
            // Figures change at the landing. With three of them the index goes 0, 1, 2, 0; a
            // single figure is switched off and straight on again.
            nowIndex = nowIndex + 1 >= static_cast<int>(ren.size()) ? 0 : nowIndex + 1;
            ShowCurrent();
        }
        co_await WaitForSeconds(0.5f);

        scaleTween_.Kill();
        // The crouch before the next jump, matching the squash that opens the routine.
        scaleTween_ = tween::Scale(tr, kSquash, 0.1f).SetUpdate(true).SetTarget(self);
        co_await WaitForSeconds(0.1f);
    }
}
