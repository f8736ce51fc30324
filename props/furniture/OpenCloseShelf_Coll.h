// A cupboard whose contents stay in place but cannot be taken out, nor
// anything put in, while it is closed: everything under "Opened" is switched
// with it. "Closed" covers the front; "Opened" stays active throughout.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "frame/SoundType.h"

class OpenCloseShelf_Coll : public engine::Component {
public:
    engine::Ref<engine::GameObject> opened_Obj;
    engine::Ref<engine::GameObject> closed_Obj;
    SoundType openShifSound = SoundType::none;
    SoundType closeShifSound = SoundType::none;
    bool isOpened = false;
    engine::SceneEvent<bool> onOpenCloseShelf;

    // Finds the children and wires the taps as OpenCloseShelf does, then
    // applies the stored state without a sound.
    void Start() override;
    // The state, its sound unless isInit, and the contents' use.
    virtual void ChangeOpenClose(bool isOpened, bool isInit);
    void OnTap();
};
