// A button that drops a pooled effect copy under itself where it was pressed.
#pragma once

#include "play/MyCollButton.h"

class CollBtn_Effect : public MyCollButton {
public:
    engine::Ref<engine::GameObject> EffectItem;

    void Start() override;

private:
    void OnClick();
};
