// A colour pot: its soup takes a random colour of startcolor each time an
// ingredient is thrown into its opening, with a puff of its hot smoke. A
// direct child "WaterColl" is a second soup sprite kept in the same colour.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"

class ColorOfSoup;
class Goods;

class PotColor : public engine::Component {
public:
    static constexpr float kSmokeTime = 3.0f;

    // The soup surface.
    engine::Ref<engine::SpriteRenderer> water;
    // At least one entry.
    std::vector<engine::Color> startcolor;

    // Finds the opening and listens to it.
    void Start() override;

protected:
    // An ingredient went into the opening.
    virtual void OnIngredient(Goods* item);

private:
    engine::SpriteRenderer* SecondSoup();

    engine::Ref<ColorOfSoup> FoodVesse;
    engine::Tween tweener;
};
