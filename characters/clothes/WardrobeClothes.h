// The rack: shows one outfit hanging and hands out copies of it as loose
// garments without ever running out. Pressing it never undresses it.
#pragma once

#include "characters/clothes/ClothesStand.h"
#include "engine/render/SpriteRenderer.h"

class WardrobeClothes : public ClothesStand {
public:
    engine::Ref<engine::SpriteRenderer> clothes_SR;

    // The holder's hooks: the undress clears the hanging sprite, the change
    // shows the outfit's "_jia" sprite. The scene's outfit name is kept.
    void Awake() override;

protected:
    void Press() override;
};
