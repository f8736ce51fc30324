#include "props/Registration.h"

void RegisterWall() {}
