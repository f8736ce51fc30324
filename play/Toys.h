// Goods for ordinary toys: while dragged they offer themselves to a
// character's hand, to a trash can below them, and (a soup spoon) to a mouth.
#pragma once

#include "play/Goods.h"

class Toys : public Goods {
public:
    // The arm that the hand hover found in the latest drag frame.
    engine::Ref<engine::GameObject> hand_Tf;
    // Set per object; nothing reads it.
    float DragRotateZ = 0;

    void OnTouchDrag() override { ToHitVesselOnDrag(); }
    void Reset() override;
    virtual void ToHitVesselOnDrag();
};
