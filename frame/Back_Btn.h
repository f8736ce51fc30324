// The back button of the game scene. Its click behaviour comes with the doors
// and back buttons; the scene state only switches it on and off.
#pragma once

#include "play/MyCollButton.h"

class Back_Btn : public MyCollButton {};
