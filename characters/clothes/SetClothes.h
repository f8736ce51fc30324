// The clothes holder of a character, a rack or a mannequin: the outfit it
// wears and the two hooks its owner binds, one taking the look off and one
// putting an outfit's look on. A change always undresses first, so a holder
// never shows two outfits.
#pragma once

#include <string>

#include "characters/clothes/ClothesData.h"
#include "engine/core/Core.h"
#include "frame/CallBack.h"

class SetClothes : public engine::Component {
public:
    static constexpr const char* kNoUndressHook = "没有绑定脱衣方法";
    static constexpr const char* kNoChangeHook = "没有绑定换装方法";
    static constexpr const char* kChangeTrace = "换的衣服名字*********";

    // The outfit worn; empty for none.
    std::string clothesName;
    // Loose garments may dress this holder.
    bool canUse = true;
    // Copied from the table by the owner's change hook.
    ::clothesType clothesType = ::clothesType::normal;
    // The point a dropped garment must be near; owners set "Body/HitBodyPoint".
    engine::Ref<engine::GameObject> forHitPoint;
    CallBack<> undressClothes;
    CallBack<std::string> changeClothes;

    // Clears the name, then runs the undress hook.
    void UndressClothes();
    // Undresses, stores the name and, unless it is empty, runs the change hook
    // (with the change sound when a character holds this holder).
    void ChangeClothes(const std::string& clothesName);
    // The hit point's world position, else the holder's own.
    engine::Vector3 HitPoint() const;
};
