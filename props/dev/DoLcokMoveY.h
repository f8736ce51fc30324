// Kept so that scenes carrying it load; it does nothing.
#pragma once

#include "engine/core/Core.h"

class DoLcokMoveY : public engine::Component {};
