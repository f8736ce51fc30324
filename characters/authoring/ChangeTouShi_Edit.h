// Authoring: on its start step, snaps the head-wear piece on its object into
// its parent's head container by the piece's "Point" child, the way the head
// would place it when put on, then removes itself.
#pragma once

#include "engine/core/Core.h"

class ChangeTouShi_Edit : public engine::Component {
public:
    void Start() override { Snap(); }
    // False, with an error line, when the object is no head wear or its
    // parent is no head; the tool removes itself either way.
    bool Snap();
};
