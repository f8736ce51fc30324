// A soup pot's spoon rest: a spoon lifted out of it comes out full of the
// pot's current soup.
#pragma once

#include "engine/core/Core.h"

class Goods;

class soupVessel : public engine::Component {
public:
    // Listens to the container on the same object.
    void Start() override;

protected:
    // An item left the rest.
    virtual void OnChildRemoved(Goods* item);
};
