/*
 * Creates the marker, then has ToyCollectInScene show or hide the object by tool state, once at
 * start and again on hub updates.
 */
#include "play/itemEnable.h"

#include "frame/MyEvent.h"
#include "play/MyCollButton.h"
#include "play/ToyCollectInScene.h"

void itemEnable::Start() {
    hintObj = ToyCollectInScene::CreatHintObj(gameObject(), ToyCollectInScene::BoundsCentre(gameObject(), false));
    if (MyEvent* hub = MyEvent::Instance()) hub->UpdateShow_ToyCollInScene.Add(this, &itemEnable::OnUpdateShow);
    ToyCollectInScene::ShowByState(gameObject(), lTool, EnanleEnum);
    if (MyCollButton* button = GetComponent<MyCollButton>()) {
        engine::Ref<itemEnable> self(this);
        button->OnMouseClick.Add({GetHandle(), "HideMarker"}, [self] {
            if (self && self->hintObj) self->hintObj->SetActive(false);
        });
    }
}

void itemEnable::OnUpdateShow(LToolsEnum tool) {
    // Updates for other tools are ignored. The state tested here is ToUse, whatever EnanleEnum
    // holds.
    if (tool == lTool) ToyCollectInScene::ShowByState(gameObject(), tool, LToolStatesEnum::ToUse);
}
