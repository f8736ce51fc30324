// The tracking-permission step of start-up.
#pragma once

#include "frame/CallBack.h"

class ATT {
public:
    // Runs `completeAction` when one is given: inside the call, or after the
    // stand-in's scripted frames.
    static void OnReady(CallBack<> completeAction);
};
