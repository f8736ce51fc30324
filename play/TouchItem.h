// The base of everything a finger can hold. Only what the scene state reads
// is here so far; the touch dispatch fills in the rest.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

class TouchItem : public engine::Component {
public:
    // The item's own collider, picked by touches and measured by drop tests.
    engine::Ref<engine::Collider> this_Coll;
};
