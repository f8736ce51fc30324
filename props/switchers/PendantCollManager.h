// A row of pendants under one parent: the first tap on any of them swings
// them all together and switches their colliders off until the scene calls
// OpenItemColl; the group swing happens only once.
#pragma once

#include "engine/core/Core.h"

class PendantCollManager : public engine::Component {
public:
    bool isclick = false;
    // Cleared by OpenItemColl; nothing reads it.
    float MaxTime = 0;

    void Start() override;
    virtual void OnClick();
    void OpenItemColl();
};
