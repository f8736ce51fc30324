// Marks an item that looks like a hand holding things: with two or more
// children it keeps its rotation when lifted and released. It has a closed
// look (its own sprite) and an open look (child 0) for each book.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Sprite.h"

class isHandVessel : public engine::Component {
public:
    int BookID = 0;
    std::vector<std::shared_ptr<engine::Sprite>> spriteClose, spriteOpen;

    void Start() override;
    // Own sprite shown and child 0 hidden, or the other way round.
    void ShowOpen(bool open);
    void OnTouchDown();
};
