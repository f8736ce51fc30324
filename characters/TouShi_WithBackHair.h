// Head wear with back hair: while worn the back hair shows, and the piece's
// own sorting group is off so its sprites sort by themselves inside the head.
#pragma once

#include "characters/TouShi.h"
#include "engine/render/SortingGroup.h"

class TouShi_WithBackHair : public TouShi {
public:
    // Shown exactly while worn; set per object.
    engine::Ref<engine::GameObject> backHair;

    void EnableColl(bool isInTou) override;

private:
    engine::Ref<engine::SortingGroup> sortingGroup_;
    bool groupLooked_ = false;
};
