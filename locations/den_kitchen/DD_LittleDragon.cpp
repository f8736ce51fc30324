#include "locations/den_kitchen/DD_LittleDragon.h"
