// An authoring aid: a debug button that lists the sprite displays on its
// object and below that are drawn sliced or tiled.
#pragma once

#include "engine/core/Core.h"

class A1 : public engine::Component {
public:
    void OnGUI() override;
    // Writes one line per display that is not drawn simple, then "执行完毕".
    void LogNonSimpleSprites();
};
