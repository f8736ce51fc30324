// The drop toolbox: body-part containers first, then the drop test's helpers,
// the landing on a container's surface and its depth, the drag-over signal to
// containers below, and the respawn motions.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "frame/CallBack.h"
#include "frame/MonoSingleton.h"
#include "play/FoodEnum.h"
#include "play/_MyTitleEnum.h"

class CharaVessel;
class Goods;
class MyTitle;
class SpoonItem;
class Toys;
class Vessel;

class HitSth : public MonoSingleton<HitSth> {
public:
    // Logged when a food with no partner kinds is offered for combining.
    static constexpr const char* kNoCompoundTarget = "没有要合成的目标";
    // Reach of each body-part kind, in world units.
    static inline const std::map<_MyTitleEnum, float> hitCharaVesselDis{
        {_MyTitleEnum::characters_Tou, 0.9f},  {_MyTitleEnum::character_Mouth, 0.7f},
        {_MyTitleEnum::characters_body, 0.7f}, {_MyTitleEnum::characters_hand, 0.6f},
        {_MyTitleEnum::characters_Wing, 1.0f},
    };

    // Offers the item to the characters' body parts, nearest character first;
    // true when one took it.
    bool HitCharaVessel(Goods* inGoods);
    // An item a holder lets go: loose under the location, then the drop test from dropPos.
    void LastTfReInVessel(Goods* lastTfGoods, engine::Vector2 dropPos);
    // Every component on an active object of the loaded scenes that implements T.
    template <class T>
    static std::vector<T*> FindAllTypes() {
        std::vector<T*> out;
        if (!engine::Engine::HasCurrent()) return out;
        for (engine::Component* c : engine::Engine::Current().FindObjectsOfType<engine::Component>())
            if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // The landing point in the container's local space (the item's local z)
    // and, unless the container's ease is unset, the landing motion.
    void _HitRock(Goods* inGoods, engine::Vector3 dropPos, Vessel* myVessel, engine::Vector3& endLocalPos);
    // The landing height on an outline of three or more points; true when
    // the point lies above the whole outline at its x.
    bool GreaterThan2Point(engine::Vector3 dragPos, MyTitle* itemTitle, float& yGround);
    // Sorting order and depth of an item landing at endLocalPos.
    void SortingGoods(Vessel* myVessel, engine::Vector3 endLocalPos, Goods* stuff);

    // The vertical fall and hop shared by landings and ground drops, on the
    // item's vertical channel in world or local y; onEnd runs when it settles.
    static void FallY(Goods* goods, bool local, float to, float duration, CallBack<> onEnd = {});
    static void HopY(Goods* goods, bool local, float top, float to, CallBack<> onEnd = {});

    // The arm a dragged item hovers over, nearest the camera first, lifted
    // unless its character's arm may not hold; empty raised arms the item
    // left sink back. None when there is none.
    engine::GameObject* _HitHand_OnDrag(Goods* goods);
    // Puts the item into whichever hand of target_Tf's character is strictly
    // nearer, the other one on a tie; nothing unless the item may go to hands.
    void _HitHand(engine::Transform* target_Tf, Goods* stuff);
    // The hand hover, then the trash hover when no arm is under the item and
    // it may go in the trash; the arm, or none.
    engine::GameObject* HandOrTrashOnDrag(Goods* goods);
    // The drag-over signal to every container of the kind straight below.
    void _HitVessel_OnDrag(engine::Collider* coll, _MyTitleEnum title);
    // The nearest usable mouth whose point lies inside the dragged item's
    // bounds; none when there is none. Reorders the mouth registry by depth.
    // Mouths refusing a food kind come with the mouths themselves.
    CharaVessel* _HitMouth_OnDrag(Goods* dragGoods);
    // The same for the item the spoon is on.
    CharaVessel* _HitMouth_OnDrag(SpoonItem* spoon);
    // The registered food colliders of the listed kinds that overlap coll in
    // x and y, kind by kind; one listed under two kinds comes twice.
    std::vector<engine::Collider*> _HitSthOnDrag(engine::Collider* coll, const std::vector<FoodEnum>& foodTitle);
    // The nearest enabled, touching partner food of a kind in targetFood
    // (reordering the registry by depth), with the result kind it makes.
    engine::Collider* _FindPartner(Goods* food_Goods, const std::map<FoodEnum, FoodEnum>& targetFood,
                                   FoodEnum* result = nullptr);
    // Combines the food with the nearest touching partner of a kind in
    // targetFood (partner kind to result kind); false when there is none.
    bool _CompoundFood(Goods* food_Goods, float scale, const std::map<FoodEnum, FoodEnum>& targetFood,
                       engine::GameObject* foodEffect);

    // 0.6 up at once, then grows from its current scale to its start scale in 0.5 s.
    void RebuildAnim_JustScale(Goods* goods, CallBack<> onComplete = {});
    // The growth, then a bounce back down by 0.6 in 0.3 s.
    void RebuildAnim(Goods* goods, CallBack<> onComplete = {});
};
