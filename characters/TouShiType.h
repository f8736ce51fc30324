// The head-wear kinds; a head wears one piece per kind.
#pragma once

#include "engine/data/Enum.h"

PP_ENUM(TouShiType, hat, glasses, eyeMask, faceMask);
