#include "props/Registration.h"

// Registers the skeletal click-animation players.
void RegisterAnimPlayers() {}
