/*
 * Gives the container its default title, which a subclass can replace after calling this.
 */
#include "characters/mini/MiniPlayVessel.h"

void MiniPlayVessel::Reset() { Mytitle = _MyTitleEnum::rock_mini; }
