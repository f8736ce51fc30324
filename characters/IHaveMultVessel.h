// Marks a holder with several body-part containers (characters and miniature figures).
#pragma once

class IHaveMultVessel {
public:
    virtual ~IHaveMultVessel() = default;
};
