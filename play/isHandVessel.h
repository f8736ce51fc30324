// Marks an item that looks like a hand holding things: with two or more
// children it keeps its rotation when lifted and released.
#pragma once

#include "engine/core/Core.h"

class isHandVessel : public engine::Component {};
