#include "props/Registration.h"

void RegisterRotators() {}
