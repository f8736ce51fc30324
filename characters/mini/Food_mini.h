// Tiny food of the miniature play set: dragged only inside its range, eaten
// by tiny mouths, back into the container it was pressed in when let go over
// nothing.
#pragma once

#include "play/Food.h"

class Food_mini : public Food {
public:
    int p0Index = -1;
    engine::Ref<Vessel> lastInVessel;

    void SetPosition(engine::Vector3 posW) override;
    void InitAll() override;
    void MouseDown() override;
    void DropInGroundLine(engine::Vector2 rayOrigin) override;
    void Reset() override;
};
