// A button that spawns a pooled effect copy at its create point, or where
// it was clicked. Its start skips the button's own, so the object needs a
// collider of its own.
#pragma once

#include "play/MyCollButton.h"

class ClickToCreateEffect : public MyCollButton {
public:
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::GameObject> createPoint;

    void Start() override;

protected:
    // The spawned copy, or none.
    virtual engine::GameObject* OnClick();
};
