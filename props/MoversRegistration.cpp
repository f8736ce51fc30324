#include "props/Registration.h"

// Registers the props that move by themselves.
void RegisterMovers() {}
