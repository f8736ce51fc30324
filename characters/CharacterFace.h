// The five faces; each name is also an animation of a character's head.
#pragma once

#include "engine/data/Enum.h"

PP_ENUM(CharacterFace, moren, kaixin, chi, shui, huazhuang);
