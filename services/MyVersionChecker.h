// Store version check of start-up. No store lookup is made in this build.
#pragma once

#include "frame/MonoSingleton.h"

class MyVersionChecker : public MonoSingleton<MyVersionChecker> {
public:
    // Removes the checker's own object; nothing else happens.
    void CheckVersion();
};
