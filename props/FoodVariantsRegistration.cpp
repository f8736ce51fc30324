#include "props/Registration.h"

// Registers the food variants and item placement.
void RegisterFoodVariants() {}
