// A swing seat: it places a seated character itself, so the chair's lower
// seat line does not apply. Its swing comes with the seats.
#pragma once

#include "play/Vessel.h"

class SpineQQVessel : public Vessel {};
