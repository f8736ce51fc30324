// Edge scrolling while an item is dragged: near a screen edge each drag step
// moves the camera toward that edge, inside the location's bounds and on its
// camera path. A location without "Left" or "Right" does not scroll.
#pragma once

#include "engine/core/Core.h"

class TouchItem;

class DragMoveCam : public engine::Component {
public:
    // Set by the item's lift and drop.
    bool canMove = false;
    engine::Ref<TouchItem> touchItem;
    // The main camera's object.
    engine::Ref<engine::GameObject> moveCam;

    // Finds the item on this object and the main camera.
    void Awake() override;
    // Called by the dragged item once per drag step.
    void MouseDrag();
};
