// Marks the grip of an item held in a hand: the child "HandPoint" whose
// position meets the hand, whose angles the held item takes and whose scale
// (a negative x mirrors) the hand's holder takes.
#pragma once

#include "engine/core/Core.h"

class HandPoint : public engine::Component {
public:
    // The item's direct child "HandPoint", or none.
    static engine::Transform* Of(engine::Transform* item);
};
