// A layer of layered food (a burger's slice): let go on a touching stack
// target of a partner kind it is stacked onto it instead of combining.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "play/Food.h"

class StackFood_FoodItem : public Food {
public:
    // How the layer looks once stacked.
    std::shared_ptr<engine::Sprite> stackedFoodSpr;
    // The height the layer adds to the stack.
    float stackedMoveY = 0;

    // The stacking, in place of combining; true when a target took the layer.
    bool ComplateFood() override;

    // Hands the layer to a touching stacking base of a partner kind; with no
    // partner kinds it logs that and reports false.
    static bool _StackFood(StackFood_FoodItem* foodItem, engine::GameObject* foodEffect);
};
