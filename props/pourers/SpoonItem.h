// A spoon on a draggable toy: held over a soup pot through one poll it
// fills with the soup's colour, lifted out of its rest it fills at once, and
// a full spoon dragged over a mouth feeds it (the toys' drag frame does that).
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "play/FoodEnum.h"

class SpoonItem : public engine::Component {
public:
    static constexpr float kPollInterval = 0.5f;
    static constexpr float kFullWait = 0.2f;

    std::vector<FoodEnum> ColorEnums{FoodEnum::soupColor};
    bool IsSoup = false;

    // Listens to the toy on the same object and finds "WaterColl".
    void Start() override;
    // Empties the spoon.
    virtual void EatFood();
    // Fills the spoon with soup of that colour.
    virtual void MounsDown(engine::Color colour);

protected:
    // Runs when a finger takes the toy.
    virtual void OnTouchDown();
    // Runs when the finger lets go.
    virtual void OnTouchUp();

private:
    engine::Routine Dip();
    engine::SpriteRenderer* Soup();

    engine::Ref<engine::Collider> water_Coll;
    bool canAddWater = false;
    engine::Coroutine dip_;
};
