/*
 * Registers the play types, then the character types, for the character tests.
 */
#include "tests/characters/CharacterWorld.h"

#include "characters/Registration.h"
#include "play/Registration.h"

void CharacterWorld::RegisterCharacterTypes() {
    RegisterPlayCore();
    RegisterCharacters();
}
