// What cups and spoons call while dragged over a mouth: the eating reaction
// without handing the item over.
#pragma once

class Goods;

class ICharaMouseVessel {
public:
    virtual ~ICharaMouseVessel() = default;
    virtual void EatFood(Goods* eatFood) = 0;
};
