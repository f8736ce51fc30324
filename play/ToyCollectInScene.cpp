/*
 * Turns a tool found in a location into a row in the toolbar. Start() shows the collectible by its
 * saved state, adds its marker and listens for a touch. TMouseDown() saves the new state first,
 * then puts the collectible under a holder and starts a timed chain: growth with a sparkle, a star
 * with a mover, and the bar row on arrival. SaveCollected() writes the state that the arrival step
 * checks again before it calls PutInBar(). The static steps take a plain object and a tool, so
 * ToyCollectInSceneBtn can run the same chain.
 */
#include "play/ToyCollectInScene.h"

#include "engine/asset/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/GameObjectPool.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/LToolsBar.h"
#include "play/LtoolGlobal.h"
#include "play/Move_Star.h"
#include "play/MyGlobal.h"
#include "play/Vessel.h"
#include "services/MyFlurry.h"

namespace {

LToolStatesEnum SavedState(LToolsEnum tool) {
    SaveReadInfo* save = SaveReadInfo::Instance();
    // With no save to ask, a tool counts as still to be found.
    return save ? save->DataInfo()->State(tool) : LToolStatesEnum::ToUse;
}

bool ColliderCentre(engine::GameObject* go, engine::Vector3& out) {
    if (auto* c = go->GetComponent<engine::Collider>()) {
        out = c->bounds().center;
        return true;
    }
    if (auto* c = go->GetComponent<engine::Collider2D>()) {
        out = c->bounds().center;
        return true;
    }
    return false;
}

bool SpriteCentre(engine::GameObject* go, engine::Vector3& out) {
    auto* sr = go->GetComponent<engine::SpriteRenderer>();
    if (!sr) return false;
    out = sr->bounds().center;
    return true;
}

}  // namespace

engine::Vector3 ToyCollectInScene::BoundsCentre(engine::GameObject* go, bool colliderFirst) {
    // The object's own position stays the answer when it has neither a sprite nor a collider,
    // because the helpers write c only on success.
    engine::Vector3 c = go->transform()->position();
    if (colliderFirst) {
        if (!ColliderCentre(go, c)) SpriteCentre(go, c);
    } else if (!SpriteCentre(go, c)) {
        ColliderCentre(go, c);
    }
    return c;
}

engine::GameObject* ToyCollectInScene::CreatHintObj(engine::GameObject* parent, engine::Vector3 centre) {
    LtoolGlobal* global = LtoolGlobal::Instance();
    GameObjectPool* pool = GameObjectPool::Instance();
    if (!global || !global->sceneLToyHintObj || !pool) {
        engine::LogWarning("LtoolGlobal: no marker template; " + parent->name() + " shows no sparkle marker");
        return nullptr;
    }
    return pool->CreateObject(global->sceneLToyHintObj.Get(), centre, parent->transform());
}

void ToyCollectInScene::ShowByState(engine::GameObject* go, LToolsEnum tool, LToolStatesEnum state) {
    go->SetActive(SavedState(tool) == state);
}

void ToyCollectInScene::SaveCollected(LToolsEnum tool, Vessel* parentVessel) {
    // Recorded before any animation starts: if the holder is gone when the sparkle ends, the fly
    // step returns early, yet the tool already counts as IsUsing.
    if (SaveReadInfo* save = SaveReadInfo::Instance()) {
        save->DataInfo()->State(tool) = LToolStatesEnum::IsUsing;
        save->CreateJson();
    }
    MyFlurry::LogEvent(std::string(engine::EnumName(tool)) + kCollectedSuffix);
    if (parentVessel) parentVessel->SetVesselCanUse(true);
}

engine::GameObject* ToyCollectInScene::MakeHolder(LToolsEnum tool, engine::Vector3 centre) {
    MyGlobal* global = MyGlobal::Instance();
    engine::Transform* root = global ? global->ActiveScene_Tf() : nullptr;
    engine::GameObject* holder = engine::Engine::Current().CreateObject(std::string(engine::EnumName(tool)));
    if (root) holder->transform()->SetParent(root, false);
    // Placed after the parenting, so centre is the final world position whatever the root's own
    // transform is.
    holder->transform()->SetPosition(centre);
    return holder;
}

void ToyCollectInScene::FlyToBar(LToolsEnum tool, engine::GameObject* holder, engine::GameObject* collectible) {
    holder->AddComponent<engine::SortingGroup>()->sortingOrder = kHolderSorting;
    // Under the holder the collectible grows with the holder's single scale tween and disappears
    // when the holder is switched off on arrival.
    collectible->transform()->SetParent(holder->transform(), true);
    engine::GameObject* starTemplate = engine::Resources::Get().LoadTemplate(kStarMovePath);
    GameObjectPool* pool = GameObjectPool::Instance();
    MyGlobal* global = MyGlobal::Instance();
    engine::Transform* holderTf = holder->transform();
    engine::GameObject* sparkleTemplate = global ? global->ShowSpecial_Effect() : nullptr;
    engine::Ref<engine::GameObject> sparkle =
        pool && sparkleTemplate ? pool->CreateObject(sparkleTemplate->name(), sparkleTemplate, holderTf->position(),
                                                     engine::Quaternion::Identity(), holderTf)
                                : nullptr;
    engine::tween::Scale(holderTf, kGrowScale, kGrowSeconds);

    engine::Ref<engine::GameObject> holderRef(holder);
    engine::Ref<engine::GameObject> starRef(starTemplate);
    CallBack<> fly = [tool, holderRef, starRef, sparkle] {
        // This step runs later from a coroutine, when the holder may already be gone; then there
        // is nothing left to fly.
        if (!holderRef) return;
        if (sparkle) sparkle->SetActive(false);
        GameObjectPool* pool = GameObjectPool::Instance();
        engine::Transform* tf = holderRef->transform();
        engine::Ref<engine::GameObject> star =
            pool && starRef ? pool->CreateObject(starRef->name(), starRef.Get(), tf->position(),
                                                 engine::Quaternion::Identity(), tf)
                            : nullptr;
        if (!starRef) engine::LogWarning(std::string("ToyCollectInScene: no template \"") + kStarMovePath + "\"");
        // Added even when no star could be made, since the mover's onMoveFinished is what brings
        // the tool to the bar and hides the holder.
        Move_Star* mover = holderRef->AddComponent<Move_Star>();
        LToolsBar* bar = LToolsBar::Instance();
        if (bar) mover->target_Tf = bar->gameObject();
        mover->onMoveFinished.Add("arrive", [tool, holderRef, star] {
            if (GameObjectPool* p = GameObjectPool::Instance(); p && star) p->MyDestory(star.Get(), kStarBackSeconds);
            // The state is read again because it can change during the flight; a tool that is no
            // longer IsUsing gets no row.
            if (SavedState(tool) == LToolStatesEnum::IsUsing)
                if (LToolsBar* b = LToolsBar::Instance()) b->PutInBar(tool);
            if (holderRef) holderRef->SetActive(false);
        });
    };
    // The wait of 1 second outlasts the 0.4 seconds of growth, so the holder stands at its full
    // 1.7 scale for about 0.6 seconds before the star appears.
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(fly, kSparkleSeconds));
}

void ToyCollectInScene::SetCanDrag(bool canDrag) {
    canTouch = canDrag;
    if (!canDrag) {
        if (hintObj) hintObj->SetActive(false);
        // Forgotten as well as hidden, so the next SetCanDrag(true) takes a fresh marker from the
        // pool.
        hintObj = nullptr;
    } else if ((!hintObj || !hintObj->activeSelf()) && This_Coll()) {
        hintObj = CreatHintObj(gameObject(), BoundsCentre(gameObject(), false));
        if (hintObj) {
            auto* sr = GetComponent<engine::SpriteRenderer>();
            if (auto* sg = hintObj->GetComponent<engine::SortingGroup>(); sg && sr) sg->sortingOrder = sr->sortingOrder;
            hintObj->transform()->SetLocalScale({1, 1, 1});
        }
    }
}

void ToyCollectInScene::Start() {
    canMove = false;
    engine::Ref<ToyCollectInScene> self(this);
    MyOnTouchDown.AddListener({GetHandle(), "TMouseDown"}, [self] {
        if (self) self->TMouseDown();
    });
    if (MyEvent* hub = MyEvent::Instance()) hub->UpdateShow_ToyCollInScene.Add(this, &ToyCollectInScene::OnUpdateShow);
    const LToolStatesEnum s = SavedState(lToolsEnum);
    isUnLock = s == LToolStatesEnum::ToUse;
    gameObject()->SetActive(isUnLock);
    if (parentVessel) parentVessel->SetVesselCanUse(!isUnLock);
    // An item set up with canTouch on gets its marker through SetCanDrag(); one set up with it off
    // has none until SetCanDrag(true) is called.
    if (canTouch) {
        canTouch = false;
        SetCanDrag(true);
    }
}

// Works both ways: a tool that goes back to ToUse shows again. Only the visibility changes here;
// isUnLock and the container stay as they were.
void ToyCollectInScene::OnUpdateShow(LToolsEnum tool) {
    if (tool == lToolsEnum) ShowByState(gameObject(), tool, LToolStatesEnum::ToUse);
}

void ToyCollectInScene::TMouseDown() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::collectLtool, false);
    FingerID = -1;
    SaveCollected(lToolsEnum, parentVessel.Get());
    // The holder sits at the middle of the picture, so the growth spreads evenly from there and
    // not from the collectible's pivot.
    engine::GameObject* holder = MakeHolder(lToolsEnum, BoundsCentre(gameObject(), false));
    // Done before the flight, so the marker does not grow along with the picture and no new touch
    // can collect the tool again.
    SetCanDrag(false);
    FlyToBar(lToolsEnum, holder, gameObject());
    if (auto* sg = GetComponent<engine::SortingGroup>()) sg->sortingOrder = kFlyingSorting;
    else if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = kFlyingSorting;
}
