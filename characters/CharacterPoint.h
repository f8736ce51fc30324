// A place marker a character leaves in a location. Its behaviour comes with
// the character places.
#pragma once

#include "engine/core/Core.h"

class CharacterPoint : public engine::Component {};
