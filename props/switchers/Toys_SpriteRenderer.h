// A toy with a second picture for while it is held: its first child's
// display stands in for its own between touch-down and touch-up.
#pragma once

#include "engine/core/Core.h"

class Toys_SpriteRenderer : public engine::Component {
public:
    void Start() override;

private:
    void Show(bool held);
};
