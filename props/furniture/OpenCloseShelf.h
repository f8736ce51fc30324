// A cupboard or shelf that opens and closes on a tap: its children "Opened"
// and "Closed" (either may be missing) are shown by state. The taps come from
// the click button on the object, else from those on the two children.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "frame/SoundType.h"

class OpenCloseShelf : public engine::Component {
public:
    static constexpr const char* kOpened = "Opened";
    static constexpr const char* kClosed = "Closed";

    engine::Ref<engine::GameObject> opened_Obj;
    engine::Ref<engine::GameObject> closed_Obj;
    bool isOpened = false;
    // While false a tap changes nothing, but still tells the listeners.
    bool canUse = true;
    // The state after a tap.
    engine::SceneEvent<bool> onOpenCloseShelf;
    SoundType openShlf_Sound = SoundType::none;
    SoundType closeShlf_Sound = SoundType::none;

    // Finds the children, wires the taps and shows the stored state without a
    // sound. Derived shelves run it first.
    void Start() override;
    // The state change with its sound; nothing while canUse is false.
    virtual void ChangeState(bool isOpened);
    // Applies the stored state; the argument is not used.
    virtual void Init(bool idOpened);
    // Shows the matching child, without a sound.
    virtual void ChangeOpenClose(bool isOpened);

    void SetCanUse(bool canUse);
    void OnTap();
};
