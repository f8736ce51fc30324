#include "play/MyGroundLine.h"

#include "play/Goods.h"
#include "play/MyGlobal.h"

void MyGroundLine::DropDown(Goods* dropGoods) {
    if (dropGoods) DropDown(dropGoods, dropGoods->transform()->position());
}

// Without a ground line the item falls in place, loose under the location.
void MyGroundLine::DropDown(Goods* dropGoods, engine::Vector3) {
    if (!dropGoods) return;
    MyGlobal* global = MyGlobal::Instance();
    if (engine::Transform* root = global ? global->ActiveScene_Tf() : nullptr)
        dropGoods->transform()->SetParent(root, true);
}
