/*
 * Sets startScale back to 0.4, replacing any value it had before.
 */
#include "locations/islands/dungeon/WandToys.h"

void WandToys::InitAll() { startScale = {0.4f, 0.4f, 1}; }
