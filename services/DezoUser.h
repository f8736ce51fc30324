// The maker's user-centre library, as far as start-up uses it.
#pragma once

#include "frame/CallBack.h"

class DezoUser {
public:
    // The privacy step of start-up. On Android nothing is shown: the callback
    // runs inside the call, or after the stand-in's scripted frames.
    static void ShowPrivacyAtFirst(CallBack<> callback);
};
