// Binds the bone follower on its object to another bone when it starts.
#pragma once

#include <string>

#include "engine/core/Core.h"

class restBoneNAME : public engine::Component {
public:
    std::string newBoneName;

    void Start() override;
};
