/*
 * Runs the loading screen in three independent strands: a coroutine that loads the main scene, a
 * timed fill of the bar, and a chain of skeleton animations in which each completion starts the
 * next. The bar is not tied to the load; it fills in 3 seconds whatever the progress says. The
 * coroutine starts first, so a missing bar or animation does not hold up the load.
 */
#include "frame/AsyncLoading.h"

#include "engine/tween/Tween.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"

using namespace engine;

void AsyncLoading::Start() {
    StartCoroutine(LoadMain(), "LoadMain");
    if (Image* bar = image.Get()) {
        bar->SetFillAmount(0);
        Ref<Image> barRef(bar);
        tween::To<float>([barRef] { return barRef ? barRef->fillAmount() : 1.0f; },
                         [barRef](float v) {
                             if (barRef) barRef->SetFillAmount(v);
                         },
                         1.0f, 3.0f, Ref<GameObject>(bar->gameObject()));
    }
    Transform* child = FindHelper::FindChild(transform(), kLoadingChild);
    SkeletonGraphic* ani = child ? child->gameObject()->GetComponent<SkeletonGraphic>() : nullptr;
    if (!ani) {
        LogWarning("AsyncLoading: no loading animation under \"" + std::string(kLoadingChild) + "\"");
        return;
    }
    loadingAni = ani;
    if (AniNames.empty()) {
        LogWarning("AsyncLoading: AniNames is empty; the loading animation stays still");
        return;
    }
    if (AniID < 0 || AniID >= static_cast<int>(AniNames.size())) AniID = 0;
    ani->state().SetAnimation(0, AniNames[AniID], false);
    ani->state().Complete.Add(this, &AsyncLoading::EndPlay);
}

void AsyncLoading::EndPlay(TrackEntry*) {
    // Cycles 0, 1, 2, 3, 0. With only three names, 2 steps to 3, which the size check below turns
    // back to 0 with a warning.
    AniID = AniID + 1 > 3 ? 0 : AniID + 1;
    if (GameObject* smokeTemplate = UISmoke_Effect.Get()) {
        if (GameObjectPool* pool = GameObjectPool::Instance()) {
            GameObject* smoke = pool->CreateObject(smokeTemplate, transform()->position(), transform());
            if (smoke) {
                smoke->transform()->SetLocalPosition({0, 0, -15});
                smoke->SetActive(true);
            }
        }
    }
    SkeletonGraphic* ani = loadingAni.Get();
    // Fewer than four names would index past the list; stay on the first.
    if (!ani || AniNames.empty()) return;
    if (AniID >= static_cast<int>(AniNames.size())) {
        LogWarning("AsyncLoading: AniNames needs four entries");
        AniID = 0;
    }
    ani->state().SetAnimation(0, AniNames[AniID], false);
}

Routine AsyncLoading::LoadMain() {
    co_await NextFrame();
    async = Engine::Current().LoadSceneAsync(kMainScene, true);
    // Set before the coroutine first waits on the load, so the scene is held until the count is
    // done.
    async->allowSceneActivation = false;
    targetProgress = 0;
    shownProgress = 0;
    // The small tolerance lets a float just under 0.9 end the loop.
    while (async->progress < 0.9f - 1e-6f) {
        targetProgress = static_cast<int>(async->progress * 100);
        // At most one step per frame: at progress 0.5 the target is 50, and a count at 20 needs 30
        // more frames to reach it.
        if (shownProgress < targetProgress) ++shownProgress;
        co_await NextFrame();
    }
    targetProgress = 100;
    while (shownProgress < targetProgress) {
        ++shownProgress;
        co_await NextFrame();
    }
    async->allowSceneActivation = true;
}
