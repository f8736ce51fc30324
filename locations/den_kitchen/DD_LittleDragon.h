// The little dragon of the dragon den. Props read `isUnlock` on their parent
// object to stop their idle cycle once the little dragon has been fed.
#pragma once

#include "engine/core/Core.h"

class DD_LittleDragon : public engine::Component {
public:
    // True when made; the den's initialisation and the first item landing in
    // the little dragon's mouth decide it from there.
    bool isUnlock = true;
};
