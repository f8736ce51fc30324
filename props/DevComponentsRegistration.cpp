#include "props/Registration.h"

// Registers the developer components kept so their scenes load.
void RegisterDevComponents() {}
