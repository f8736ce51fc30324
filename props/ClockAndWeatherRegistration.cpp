#include "props/Registration.h"

void RegisterClockAndWeather() {}
