/*
 * Runs the collect steps of ToyCollectInScene from a press on the object's own collider. Start()
 * shows the object by its saved state, sets its container to match and adds a marker. TMouseDown()
 * records the tool, then sends the object to the bar through the shared static steps.
 */
#include "play/ToyCollectInSceneBtn.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "frame/AudioManager.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/ToyCollectInScene.h"
#include "play/Vessel.h"

void ToyCollectInSceneBtn::Start() {
    MyCollButton::Start();
    engine::Ref<ToyCollectInSceneBtn> self(this);
    OnMouseDown_.Add({GetHandle(), "TMouseDown"}, [self] {
        if (self) self->TMouseDown();
    });
    if (MyEvent* hub = MyEvent::Instance())
        hub->UpdateShow_ToyCollInScene.Add(this, &ToyCollectInSceneBtn::OnUpdateShow);
    ToyCollectInScene::ShowByState(gameObject(), lToolsEnum, LToolStatesEnum::ToUse);
    // Read back after ShowByState(), so the container is closed exactly when the object shows at
    // the start.
    const bool toFind = gameObject()->activeSelf();
    if (parentVessel) parentVessel->SetVesselCanUse(!toFind);
    if (canClick) hintObj = ToyCollectInScene::CreatHintObj(gameObject(), ToyCollectInScene::BoundsCentre(gameObject(), false));
}

void ToyCollectInSceneBtn::OnUpdateShow(LToolsEnum tool) {
    if (tool == lToolsEnum) ToyCollectInScene::ShowByState(gameObject(), tool, LToolStatesEnum::ToUse);
}

void ToyCollectInSceneBtn::TMouseDown() {
    if (hintObj) hintObj->SetActive(false);
    hintObj = nullptr;
    canClick = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::collectLtool, false);
    ToyCollectInScene::SaveCollected(lToolsEnum, parentVessel.Get());
    engine::GameObject* go = gameObject();
    // Prefers the collider's centre to the sprite's, and measures it while the collider is still
    // enabled; it is switched off just below.
    engine::GameObject* holder = ToyCollectInScene::MakeHolder(lToolsEnum, ToyCollectInScene::BoundsCentre(go, true));
    if (auto* c = go->GetComponent<engine::Collider>()) c->SetEnabled(false);
    else if (auto* c2 = go->GetComponent<engine::Collider2D>()) c2->SetEnabled(false);
    ToyCollectInScene::FlyToBar(lToolsEnum, holder, go);
    // A group is added when the object has none, so its whole picture takes one order during the
    // flight.
    engine::SortingGroup* sg = go->GetComponent<engine::SortingGroup>();
    if (!sg) sg = go->AddComponent<engine::SortingGroup>();
    sg->sortingOrder = ToyCollectInScene::kFlyingSorting;
}
