// A wand rebuilt from a saved wand: a toy the child can carry. Only its rest
// scale is its own; the carrying comes with the draggable goods.
#pragma once

#include "play/Goods.h"

class WandToys : public Goods {
public:
    engine::Vector3 startScale{0.4f, 0.4f, 1};

    void InitAll();
};
