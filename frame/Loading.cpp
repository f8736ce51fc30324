/*
 * Shows the loading screen and carries a location switch through to its end. OnEnable starts
 * LoadScene on a separate host, picks the panel and restarts the bar and animation, while EndPlay
 * chains one animation to the next. LoadScene loads the target if it has no object yet, waits out
 * the screen's delay, enables the location, raises the done event, then lifts the mask and closes
 * the screen. The target and the switch-in-progress flag live in DontDestory, and the location
 * objects in MyGlobal, so nextSceneName must be set before the screen is enabled.
 */
#include "frame/Loading.h"

#include <memory>
#include <string>

#include "engine/asset/Resources.h"
#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/DontDestory.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "frame/MyConst.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/MyGlobal.h"
#include "services/LoadingPromoPage.h"
#include "services/PromoIconManager.h"

namespace {

constexpr int kLastAniID = 3;
constexpr float kSmokeZ = -15;

// Gives null both for a location that was never created and for one whose object is gone, so
// either case leads to a fresh load.
engine::GameObject* LocationRoot(SceneNameType type) {
    MyGlobal* global = MyGlobal::Instance();
    auto it = global->allSceneObj.find(type);
    return it == global->allSceneObj.end() ? nullptr : it->second.Get();
}

// Creates the location from its template once the load is done; a missing
// template marks the target as missing so the switch can fall back.
void FileLoadedLocation(SceneNameType next, const std::shared_ptr<engine::ResourceRequest>& request,
                        const std::shared_ptr<int>& state) {
    auto templ = std::dynamic_pointer_cast<engine::TemplateAsset>(request->asset);
    if (!templ || !templ->root) {
        engine::LogError("Loading: no location object or template for " + std::string(engine::EnumName(next)));
        *state = -1;
        return;
    }
    MyGlobal* global = MyGlobal::Instance();
    engine::GameObject* created = engine::object::Instantiate(templ->root.get(), engine::Vector3{0, 0, 0},
                                                              engine::Quaternion::Identity(), global->transform());
    // The new location stays off until LoadScene enables it, after the delay has run out.
    created->SetActive(false);
    if (!LocationRoot(next)) global->allSceneObj[next] = engine::Ref<engine::GameObject>(created);
    *state = 1;
}

}  // namespace

void Loading::OnEnable() {
    engine::Scene* active = engine::Engine::Current().GetActiveScene();
    // A missing active scene counts as the game scene here; just the scene named Start, or a
    // target of None, keeps the routine from starting.
    const bool runs = (!active || active->name() != "Start") && DontDestory::Instance()->nextSceneName != SceneNameType::None;
    if (runs) CoroutineUtils::StartCoroutine_z(LoadScene(engine::Ref<Loading>(this)));
    else if (!active || active->name() != "Start") engine::LogInfo("Loading: shown without a switch; no loading routine");
    // Without a routine nothing else would end the switch.
    if (!runs) DontDestory::Instance()->isLoadingScene = false;
    ChoosePanel();

    if (engine::Image* bar = image.Get()) {
        bar->SetFillAmount(0);
        // The bar is a timed fill of 3 s and does not follow the real load. An earlier fill is
        // killed so that it cannot write over the reset to zero. Should the image vanish, the
        // getter reports 1, the end value.
        fillTween_.Kill();
        engine::Ref<engine::Image> barRef(bar);
        fillTween_ = engine::tween::To<float>(
            [barRef] { return barRef ? barRef->fillAmount() : 1.0f; },
            [barRef](float v) {
                if (barRef) barRef->SetFillAmount(v);
            },
            1.0f, kFillSeconds, engine::Ref<engine::GameObject>(gameObject()));
    }

    // Uses the animation found at the previous showing, so this is skipped the first time; later
    // showings resume at the index the last EndPlay left.
    if (shownBefore_ && loadingAni_ && AniID >= 0 && AniID < static_cast<int>(AniNames.size()))
        loadingAni_->state().SetAnimation(0, AniNames[AniID], false);
    if (engine::Transform* child = FindHelper::FindChild(transform(), "loading"))
        loadingAni_ = child->gameObject()->GetComponent<engine::SkeletonGraphic>();
    shownBefore_ = true;
}

// Alternates promo and plain showings by flipping isad each time. A promo turn that comes up
// before the icons are ready is spent on the plain panel: not ready at showing 1 gives plain,
// showing 2 is plain, and showing 3 is promo if ready by then. Panels are hidden by zero scale and
// stay active. If either panel is missing, neither the scales nor isad change.
void Loading::ChoosePanel() {
    engine::Transform* panel = FindHelper::FindChild(transform(), "LoadingPanel");
    engine::Transform* ad = FindHelper::FindChild(transform(), "ADPanel");
    loadingPanel_ = panel ? panel->gameObject() : nullptr;
    adPanel_ = ad ? ad->gameObject() : nullptr;
    if (!panel || !ad) return;
    const engine::Vector3 on{1, 1, 1};
    const engine::Vector3 off{0, 0, 0};
    if (!isad && PromoIconManager::Instance()->ready) {
        ad->SetLocalScale(on);
        panel->SetLocalScale(off);
        if (LoadingPromoPage* page = loadingPage.Get()) page->Show();
    } else {
        panel->SetLocalScale(on);
        ad->SetLocalScale(off);
    }
    isad = !isad;
}

// Needs loadingAni_ from OnEnable. Subscribing here and not there keeps repeated showings from
// repeating the subscription.
void Loading::Start() {
    if (engine::SkeletonGraphic* ani = loadingAni_.Get()) ani->state().Complete.Add(this, &Loading::EndPlayEntry);
}

void Loading::EndPlayEntry(engine::TrackEntry*) { EndPlay(); }

void Loading::EndPlay() {
    // The index runs 0, 1, 2, 3 and back to 0, because 3 + 1 exceeds kLastAniID.
    AniID = AniID + 1 > kLastAniID ? 0 : AniID + 1;
    // ChoosePanel has already flipped isad for this showing, so it is set during a promo turn and
    // no smoke appears then.
    if (!isad) {
        if (engine::GameObject* smoke = MyGlobal::Instance()->UISmoke_Effect()) {
            engine::GameObject* puff =
                GameObjectPool::Instance()->CreateObject(smoke, transform()->position(), transform());
            if (puff) {
                // Replaces the world position given to the pool with a local one, centred on the
                // screen at depth kSmokeZ.
                puff->transform()->SetLocalPosition({0, 0, kSmokeZ});
                puff->SetActive(true);
            }
        }
    }
    if (engine::SkeletonGraphic* ani = loadingAni_.Get())
        if (AniID < static_cast<int>(AniNames.size())) ani->state().SetAnimation(0, AniNames[AniID], false);
}

void Loading::CloseLoading() { gameObject()->SetActive(false); }

// Takes a reference to the screen, which may go away during the waits, and tests it at each use.
engine::Routine Loading::LoadScene(engine::Ref<Loading> self) {
    AudioManager::Instance()->StopAllSound();
    SceneNameType next = DontDestory::Instance()->nextSceneName;
    // 1 ready, 0 loading, -1 no such location.
    auto state = std::make_shared<int>(LocationRoot(next) ? 1 : 0);
    if (*state == 0) {
        auto request = engine::Resources::Get().LoadAsync(MyConst::MY_ResourcesPath + "SceneObjs/" +
                                                          std::string(engine::EnumName(next)));
        // The load runs beside the delay, not after it. The helper routine reports through the
        // shared state, which stays alive as long as either routine holds it.
        CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeUntil(
            [next, request, state] { FileLoadedLocation(next, request, state); },
            [request] { return request->isDone; }));
    }
    // Waits are named locals: temporaries inside a co_await expression are
    // not reliably destroyed once by the compiler in use.
    float delay = self ? self->delayTime : 3.0f;
    // The delay is split around the done event: with 3 s, 2.5 s pass here and 0.5 s after the
    // event, before the mask goes.
    engine::Wait firstWait = engine::WaitForSeconds(delay - kMaskDelay);
    co_await firstWait;

    if (SaveReadInfo::Instance()->DataInfo()->firstInGame) engine::LogError("第一次进入游戏");
    // Reached with 0 only when the load outlasts the first wait; the raw pointer stays valid
    // because this routine keeps state.
    if (*state == 0) {
        const int* loadState = state.get();
        engine::Wait untilReady = engine::WaitUntil([loadState] { return *loadState != 0; });
        co_await untilReady;
    }

    DontDestory* root = DontDestory::Instance();
    if (*state < 0) {
        // Nothing to enter: stay where the switch started rather than leave the mask up.
        next = root->lastSceneName;
        root->nextSceneName = next;
    }
    // Characters are collected from the location being left, even when the
    // screen's delay is shorter than the 1.5 s call.
    root->FlushGetMyData();
    root->EnableScene(next);
    // Gives the newly enabled location one frame before listeners hear that it is loaded.
    engine::Wait oneFrame = engine::NextFrame();
    co_await oneFrame;

    MyEvent::Instance()->_LoadSceneDone(next);
    engine::Wait maskWait = engine::WaitForSeconds(kMaskDelay);
    co_await maskWait;

    if (engine::Collider* mask = MyGlobal::Instance()->LoadingMask.Get()) mask->gameObject()->SetActive(false);
    MyDataInfo* data = SaveReadInfo::Instance()->DataInfo();
    // Cleared and saved only this late, so a run that ends during the first switch still counts as
    // the first one next time.
    if (data->firstInGame) {
        data->firstInGame = false;
        SaveReadInfo::Instance()->CreateJson();
    }
    // The flag drops before the closing event, so listeners see the switch as finished and may ask
    // for another; the screen itself goes off last.
    if (DontDestory* d = DontDestory::Instance()) d->isLoadingScene = false;
    MyEvent::Instance()->_CloseLoading(next);
    if (Loading* screen = self.Get()) screen->CloseLoading();
}
