// A seat: a character that enters sits down, one that leaves turns its
// limbs back to rest.
#pragma once

#include "play/Vessel.h"

class Chair : public Vessel {
public:
    static constexpr const char* kDandelionName = "蒲公英";
    static constexpr const char* kDandelionEvent = "精灵岛蒲公英放人的次数";

    void Start() override;
    // Items without a character interface are left alone.
    virtual void CharacterSitDown(Goods* inGoods, bool isSitDown);
    // The authoring preset; adds a sorting group when the object has none.
    void Reset();
};
