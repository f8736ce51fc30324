// The hub's rate-us sign: plays its greeting in the system language and opens
// the game's store review page on a click (no parental gate, by policy).
#pragma once

#include "play/MyCollButton.h"

class Select_RateUs : public MyCollButton {
public:
    // The button's start step, the greeting, the click and the hub layer.
    void Start() override;
    void RateUs();
};
