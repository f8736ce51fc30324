#include "props/Registration.h"

// Registers the furniture that opens, switches and hands things out.
void RegisterFurniture() {}
