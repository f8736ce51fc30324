// A cup: holds at most one visible drink, a direct child named "water_" plus
// the drink name, and empties itself into a mouth while dragged over it. It
// always comes back empty from a respawn.
#pragma once

#include <string>

#include "play/Goods.h"

class CharaVessel;

class Cup : public Goods {
public:
    static constexpr const char* kWaterPrefix = "water_";

    bool isEmpty = false;
    // The arm the hand hover found in the latest drag frame.
    engine::Ref<engine::GameObject> hand_Tf;

    // True empties the cup; false alone shows nothing.
    void ChangeCupState(bool isEmpty);
    void ChangeCupState(const std::string& waterName);
    // A drink child for the name exists; a name already prefixed is taken as is.
    bool CanAddWater(const std::string& waterName);
    // Shows "water_" + waterName; other drinks are left as they are.
    virtual void SetFull(const std::string& waterName);
    virtual void SetEmpty();

    // Records the start place again from the cup as it stands.
    void Start() override;
    void OnTouchDrag() override { ToHitVesselOnDrag(); }
    virtual void ToHitVesselOnDrag();
    void RebuildReset() override;
    void Reset() override;

protected:
    // A full cup over a mouth is drunk there; the mouth, or none.
    CharaVessel* DrinkOnDrag();
    // The hand hover, then the trash hover when no arm is under the cup.
    void HandOrTrashOnDrag();
};
