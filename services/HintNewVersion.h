// New-version hint of start-up; this build has none to give.
#pragma once

#include "engine/core/Core.h"

class HintNewVersion : public engine::Component {
public:
    // Does nothing; the title screen calls it when the logo has ended.
    static void HintVersion();
};
