// The mannequin: a body-shaped stand that wears an outfit and gives it away
// as a loose garment when pressed. It is touchable exactly while it wears one.
#pragma once

#include "characters/clothes/ClothesStand.h"

class WardrobeClothes_CharacterLike : public ClothesStand {
public:
    // The last press found an outfit to take off.
    bool haveClothes = false;

    // Binds the hooks: the undress clears the part sprites and makes it
    // untouchable, the change puts the outfit on and makes it touchable.
    void Awake() override;
    // Puts on the outfit the scene named (none: undressed and untouchable).
    void Start() override;
    // The mannequin never moves.
    void DragMove() override {}
    // Touchability and whether garments may dress it, together.
    void SetCanDrag(bool canDrag) override;

protected:
    void Press() override;
    void Release() override;
};
