// A toilet whose lid button is locked while somebody sits on it: the click
// button stops taking clicks while the seat's container holds an item.
#pragma once

#include "engine/core/Core.h"
#include "play/MyCollButton.h"

class ToiletChair : public engine::Component {
public:
    // On this object or the nearest parent that has one.
    engine::Ref<MyCollButton> myCollButton;

    void Start() override;
};
