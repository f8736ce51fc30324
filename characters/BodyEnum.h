// The clothes parts, also the names of the sprite children that carry them.
#pragma once

#include "engine/data/Enum.h"

PP_ENUM(BodyEnum, CLArm, CBody, CRArm, CLLeg, CRLeg, Cape, CapeQ);
