#include "props/Registration.h"

// Registers the pourers, soup pots, spoons and layered food.
void RegisterPourers() {}
