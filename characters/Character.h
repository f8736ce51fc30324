// A character of the scene. Its behaviour comes with the characters.
#pragma once

#include "engine/core/Core.h"

class Character : public engine::Component {};
