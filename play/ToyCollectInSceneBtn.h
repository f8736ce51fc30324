// A collectible pressed like a button: the same collect as ToyCollectInScene,
// started by the press on its collider rather than by a touch of the dispatcher.
#pragma once

#include "frame/LToolsEnum.h"
#include "play/MyCollButton.h"

class Vessel;

class ToyCollectInSceneBtn : public MyCollButton {
public:
    LToolsEnum lToolsEnum = LToolsEnum::Patchment;
    engine::Ref<Vessel> parentVessel;
    engine::Ref<engine::GameObject> hintObj;

    void Start() override;
    // Collects now, also without a press; a second press does nothing.
    virtual void TMouseDown();

private:
    void OnUpdateShow(LToolsEnum tool);
};
