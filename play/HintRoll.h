// A hint scroll lying in a location: a tap opens its hint pop-up.
#pragma once

#include "engine/core/Core.h"
#include "play/GlobalHint.h"

class HintRoll : public engine::Component {
public:
    GlobalHint::HintType hintType = GlobalHint::HintType::Patchment;
    // Dims the screen with black instead of the mask's own colour.
    bool isBgDark = false;

    // A UI button on the object takes the tap; otherwise a collider button is added.
    void Start() override;
    void ShowHint();
};
