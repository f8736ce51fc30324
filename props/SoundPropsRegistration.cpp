#include "props/Registration.h"

// Registers the tap and drag sound players.
void RegisterSoundProps() {}
