// A drawer that slides out and back in on a tap of the click button on its
// object. "Opened" shows from the start of an opening slide, "Closed" only
// once a closing slide has ended.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/TweenHandle.h"

class OpenCloseDrawer : public engine::Component {
public:
    static constexpr const char* kDrawer = "Drawer";
    static constexpr float kSlideTime = 0.2f;

    bool isOpened = false;
    engine::Vector3 openStateLocalPos;
    engine::Vector3 closeStateLocalPos;
    engine::Ref<engine::GameObject> drawerObj;
    engine::Ref<engine::GameObject> opened_Obj;
    engine::Ref<engine::GameObject> closed_Obj;

    // Finds the parts, wires the tap and applies the stored state without a sound.
    void Start() override;
    void ChangeOpenClose(bool isOpened, bool isInit);
    void OnTap();

private:
    engine::Tween slide_;
    void ShowParts(bool opened);
};
