// Rotation handlers that scene data binds to pointer events: a press turns
// the object a little, a drag turns it with the vertical mouse movement.
#pragma once

#include "engine/core/Core.h"

class Rotate_Util : public engine::Component {
public:
    float Speed = 500;

    void OnPress();
    void OnDragRotate();
};
