// Food kinds.
#pragma once

#include "engine/data/Enum.h"

// Food kinds, used as keys of the food registry and recipes, and by enumerator name as pool names
// for combined foods.
PP_ENUM(FoodEnum, other, water, hamburger_Piece, hamburger_Bread, stackFood, fire, flower, flowerLand, soupColor, soup);
