// A source the child pulls items out of: every touch makes a pooled copy of
// toCreate_Obj at the finger and hands the finger to it, so the copy is
// carried; a touch already lifted drops the copy where it was made. The
// spawner itself never moves.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "play/TouchItem.h"

class Goods;

class DragToCreateSth : public TouchItem {
public:
    engine::Ref<engine::GameObject> toCreate_Obj;
    // After each spawn, once the copy was dropped or took the finger.
    engine::SceneEvent<> onCreateSth;

    void Start() override;
    void DragMove() override {}
    // The authoring preset: a picking box of at least 0.5 by 0.5 by 1, touchable.
    virtual void Reset();

protected:
    // Subscribes the touch-down; subclasses with their own start call it first.
    virtual void StartInit();
    // The copy at the touch start point under the current location; none
    // (with a log line) without a template.
    virtual engine::GameObject* CreateSth();
    // Runs once the copy's Goods initialisation has run.
    virtual void GiveFinger(Goods* made);

private:
    void OnTouchDown();
};
