#include "props/Registration.h"

void RegisterPainters() {}
