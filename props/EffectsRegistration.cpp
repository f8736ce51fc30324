#include "props/Registration.h"

void RegisterEffects() {}
