// The character tray under the main camera. Its behaviour comes with the
// characters; the scene state only checks that it exists.
#pragma once

#include "engine/core/Core.h"

class BanShi : public engine::Component {};
