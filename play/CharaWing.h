// The wing toy a character's wing container takes; it hangs by its "Point".
#pragma once

#include "play/Toys.h"

class CharaWing : public Toys {
public:
    static constexpr const char* kPointName = "Point";
    static constexpr const char* kNoPoint = "子物体需要有Point点";

    // The toy's preset with the wing kind first; adds a missing "Point".
    void Reset() override;
};
