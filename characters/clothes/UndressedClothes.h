// A loose garment: a draggable folded picture of one outfit. Dropped near a
// clothes holder it dresses the holder, throws the holder's previous outfit
// out as another loose garment and goes back to the pool.
#pragma once

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "play/Goods.h"

class SetClothes;

class UndressedClothes : public Goods {
public:
    std::string clothesName;
    engine::Ref<engine::SpriteRenderer> clothesSR;
    // The character arm it hovers over while dragged, or none.
    engine::Ref<engine::GameObject> hand_Tf;

    // Shows the outfit's folded sprite and fits the picking box to it.
    void SetClothes(const std::string& clothesName);

    void Awake() override;
    void OnDisable() override;
    void OnTouchDrag() override;
    // Base set-up, then the outfit's look again and the click analytics.
    void InitAll() override;
    // The front-most holder in reach is dressed; else body parts, then containers.
    void ToHitAllVessel() override;
    // The hand hover, then the trash hover when no arm is under it.
    virtual void ToHitVesselOnDrag();

    // The holder a drop from here dresses: the front-most active usable one
    // (not named like the outfit) whose hit point is nearer than the body reach.
    ::SetClothes* HolderInReach();

private:
    bool clickLogged_ = false;
};
