#include "props/Registration.h"

// Registers the sprite switchers, pendants and melting toys.
void RegisterSpriteSwitchers() {}
