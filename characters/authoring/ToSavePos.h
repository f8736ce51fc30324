// Records the outfit posed on its object (a figure with the seven part
// sprite children) into the in-memory garment table when it starts; the
// table's writer then stores it.
#pragma once

#include "characters/clothes/ClothesData.h"
#include "engine/core/Core.h"

class ToSavePos : public engine::Component {
public:
    // The outfit kind to record.
    ::clothesType clothesType = ::clothesType::normal;

    void Start() override { Record(); }
    // False, with an error line, when the outfit is already in the table or
    // the object has no body sprite to name it by.
    bool Record();
};
