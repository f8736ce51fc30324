#include "props/Registration.h"

void RegisterProps() {
    RegisterRotators();
    RegisterWall();
    RegisterPainters();
    RegisterEffects();
    RegisterClockAndWeather();
}
