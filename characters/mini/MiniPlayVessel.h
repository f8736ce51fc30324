// A container of the miniature play set. Being one is what makes a character
// put in it count as inside the set: it shrinks to half size with its head,
// body and hands switched off.
#pragma once

#include "play/Vessel.h"

class MiniPlayVessel : public Vessel {
public:
    // The authoring preset; the running game never calls it.
    virtual void Reset();
};
