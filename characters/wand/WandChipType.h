// The four kinds of wand chips; the wand on the stage holds one of each.
#pragma once

#include "engine/data/Enum.h"

PP_ENUM(WandChipType, stick, light, frame, stone);
