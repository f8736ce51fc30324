#include "play/MyGroundLine.h"

#include "play/Goods.h"

void MyGroundLine::DropDown(Goods* dropGoods) {
    if (dropGoods) DropDown(dropGoods, dropGoods->transform()->position());
}

void MyGroundLine::DropDown(Goods*, engine::Vector3) {}
