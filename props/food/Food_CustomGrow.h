// A food that hangs in its place (a tree, a bush) and grows back there after
// it was eaten or thrown away: it grows out of a point of its own, then drops
// into place with a bounce. The container it hangs in takes nothing meanwhile.
#pragma once

#include "engine/data/Enum.h"
#include "play/Food.h"

class Food_CustomGrow : public Food {
public:
    PP_NESTED_ENUM(RebuildPointType, top, center, down);

    static constexpr float kGrowDelay = 1.0f;
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kDropHeight = 0.5f;
    static constexpr float kDropTime = 0.3f;

    RebuildPointType rebPointType = RebuildPointType::down;
    bool isDropAnim = true;

    // The Food start, then the regrowth's start point.
    void Start() override;
    // The regrowth in place of the base respawn's pop-up.
    void RebuildAndInVessel() override;

    // In the coordinates of the food's parent.
    engine::Vector3 RebuildAnimPosL() const { return rebuildAnimPosL; }

private:
    engine::Vector3 rebuildAnimPosL;
    void Regrow(Vessel* vessel);
};
