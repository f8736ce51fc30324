/*
 * Runs all thirteen family functions that the header declares; a new family is registered only
 * once it's called here too.
 */
#include "props/Registration.h"

void RegisterProps() {
    RegisterRotators();
    RegisterWall();
    RegisterPainters();
    RegisterEffects();
    RegisterClockAndWeather();
    RegisterSpriteSwitchers();
    RegisterSoundProps();
    RegisterPourers();
    RegisterFoodVariants();
    RegisterFurniture();
    RegisterMovers();
    RegisterAnimPlayers();
    RegisterDevComponents();
}
