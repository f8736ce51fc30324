// A quest item's saved state. Hide is never set by the logic; ToUse is the
// state of every tool in a new save record.
#pragma once

#include "engine/data/Enum.h"

PP_ENUM(LToolStatesEnum, Hide, ToUse, IsUsing, WasUsed);
