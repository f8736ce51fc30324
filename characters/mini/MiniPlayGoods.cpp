#include "characters/mini/MiniPlayGoods.h"

#include "characters/mini/ScenePlayItem.h"
#include "play/Goods.h"
#include "play/Vessel.h"

namespace MiniPlayGoods {

void SetPosition(Goods& item, int& p0Index, engine::Vector3 posW) {
    ScenePlayItem* set = ScenePlayItem::Instance();
    engine::Vector3 placed;
    if (!set) {
        engine::LogError(ScenePlayItem::kNoRange);
        return;
    }
    if (set->Clamp(posW, p0Index, placed)) item.transform()->SetPosition(placed);
}

void RememberContainerOnPress(Goods& item, engine::Ref<Vessel>& lastInVessel) {
    engine::Ref<Goods> self(&item);
    engine::Ref<Vessel>* slot = &lastInVessel;
    // The slot is a field of the item: it lives exactly as long as `self` reads alive.
    item.MyOnTouchDown.AddListener({item.GetHandle(), "lastInVessel"}, [self, slot] {
        if (self) *slot = self->parentVessel;
    });
}

void Lift(Goods& item) {
    ScenePlayItem* set = ScenePlayItem::Instance();
    if (!set) return;
    if (engine::GameObject* par = set->dragInMiniPar.Get()) item.transform()->SetParent(par->transform(), true);
    item.SetThisSortingOrder(set->dragInMiniSorting);
}

void BackToLastVessel(Goods& item, engine::Ref<Vessel>& lastInVessel) {
    // The release's own scale and turn back to rest go on.
    item.moveX_Tween.Kill();
    item.moveY_Tween.Kill();
    item.move_Tween.Kill();
    if (Vessel* v = lastInVessel.Get()) v->InVessel(&item);
}

}  // namespace MiniPlayGoods
