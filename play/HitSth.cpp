/*
 * Decides where a held or released item goes and plays the motion that takes it there. On release,
 * HitCharaVessel offers the item to body parts; for a container, _HitRock computes the landing
 * spot and SortingGoods turns such a spot into draw order and depth. The drag queries read the
 * registries in DontDestory, sorting some of their lists by depth in place. Combining foods and
 * the respawn animations work through the tweens stored on the item, so KillTweens can interrupt
 * them.
 */
#include "play/HitSth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/CantEatTitle.h"
#include "characters/CharaHandVessel.h"
#include "characters/CharaMouthVessel.h"
#include "characters/Character.h"
#include "characters/mini/CharaMiniMouthVessel.h"
#include "engine/physics/Physics.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/Tween.h"
#include "frame/MyConst.h"
#include "frame/MyHelper.h"
#include "frame/AudioManager.h"
#include "frame/DontDestory.h"
#include "frame/GameObjectPool.h"
#include "frame/MyUtil.h"
#include "play/CharaVessel.h"
#include "play/FoodTitle.h"
#include "play/Goods.h"
#include "play/IChara.h"
#include "play/ICharaVesselPar.h"
#include "play/MyGlobal.h"
#include "play/SpineQQVessel.h"
#include "props/pourers/SpoonItem.h"
#include "play/Vessel.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Height of the line through a and b at x; a vertical pair gives its higher end.
float LineYAt(Vector2 a, Vector2 b, float x) {
    // Equal x values would divide by zero below. From (0, 0) to (4, 2), x = 1 gives 0.5; an x
    // outside the pair continues the same line.
    if (a.x == b.x) return std::max(a.y, b.y);
    return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
}

// The world x-y of the first pointCount children (fewer when fewer exist).
std::vector<Vector2> LandingPoints(const MyTitle& title) {
    std::vector<Vector2> pts;
    engine::Transform* tf = title.transform();
    // Children beyond pointCount are not landing points, so other objects can hang after them.
    int n = std::min(title.pointCount, tf->childCount());
    for (int i = 0; i < n; ++i) pts.emplace_back(tf->GetChild(i)->position());
    return pts;
}

// Keeps a body of half width `half` on [minX, maxX].
float ClampOnRange(float x, float minX, float maxX, float half) {
    // On 0 to 4 with half width 1, x = 0.5 becomes 1.01 and x = 3.7 becomes 3, so the whole body
    // stays inside.
    if (x < minX + 0.01f + half) return minX + 0.01f + half;
    return std::min(x, maxX - half);
}

engine::Tween MoveYOn(engine::Transform* tf, bool local, float to, float duration) {
    return local ? engine::tween::LocalMoveY(tf, to, duration) : engine::tween::MoveY(tf, to, duration);
}

// Nearest the camera first; entries of destroyed objects last.
template <class T>
void SortByDepth(std::vector<engine::Ref<T>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const engine::Ref<T>& a, const engine::Ref<T>& b) {
        // Two dead entries compare as equal, which keeps the ordering valid for the sort.
        if (!a || !b) return a && !b;
        return a->transform()->position().z < b->transform()->position().z;
    });
}

// The registered body parts of a kind, nearest the camera first, and the
// item's bounds; none without a box or a list.
std::vector<engine::Ref<CharaVessel>>* RegisteredByDepth(_MyTitleEnum kind, Goods* item, engine::Bounds& bounds) {
    // The returned pointer leads into the shared registry, whose list stays sorted. The bounds are
    // written only when a list is returned.
    engine::Collider* box = item ? item->This_Coll() : nullptr;
    auto it = DontDestory::AllCharaVesselDic.find(kind);
    if (!box || it == DontDestory::AllCharaVesselDic.end()) return nullptr;
    SortByDepth(it->second);
    bounds = box->bounds();
    return &it->second;
}

// A mouth whose refusal list holds the item's food kind.
bool Refuses(CharaVessel* mouth, Goods* item) {
    CantEatTitle* list = nullptr;
    if (auto* m = dynamic_cast<CharaMouthVessel*>(mouth)) list = m->cantEatTitle.Get();
    else if (auto* tiny = dynamic_cast<CharaMiniMouthVessel*>(mouth)) list = tiny->cantEatTitle.Get();
    FoodTitle* title = item->GetComponent<FoodTitle>();
    // With no refusal list on the mouth or no food tag on the item, nothing is refused.
    if (!list || !title) return false;
    const auto& no = list->CantEat;
    return std::find(no.begin(), no.end(), title->foodType) != no.end();
}

}  // namespace

// Offers the item to body parts and stops at the first that accepts. The order is holder depth
// first, then the item's hitCharaTitles order, then the holder's own list, so a nearer character
// wins even with a less preferred part.
bool HitSth::HitCharaVessel(Goods* inGoods) {
    if (!inGoods) return false;
    std::vector<_MyTitleEnum> others = inGoods->hitCharaTitles;
    std::erase_if(others, [](_MyTitleEnum t) {
        return t == _MyTitleEnum::characters_hand || t == _MyTitleEnum::characters_Tou ||
               t == _MyTitleEnum::characters_Wing || t == _MyTitleEnum::character_Mouth;
    });
    // Only reported: the unexpected kinds are still looked up below like the others.
    if (!others.empty()) engine::LogError("charaVesselTypes 含有除小人容器外其他容器");

    struct Holder {
        ICharaVesselPar* par;
        float z;
    };
    std::vector<Holder> holders;
    for (ICharaVesselPar* par : FindAllTypes<ICharaVesselPar>()) {
        engine::Transform* tf = nullptr;
        // The interface carries no transform, so it is reached through ITf or the component base;
        // a holder with neither sorts at depth 0.
        if (auto* itf = dynamic_cast<ITf*>(par)) tf = itf->This_Tran();
        else if (auto* c = dynamic_cast<engine::Component*>(par)) tf = c->transform();
        holders.push_back({par, tf ? tf->position().z : 0.0f});
    }
    // Stable, so holders at equal depth keep the order in which they were found.
    std::stable_sort(holders.begin(), holders.end(), [](const Holder& a, const Holder& b) { return a.z < b.z; });
    for (const Holder& h : holders) {
        auto& dic = h.par->ChildCharaVesselDic();
        for (_MyTitleEnum kind : inGoods->hitCharaTitles) {
            auto it = dic.find(kind);
            if (it == dic.end()) continue;
            for (const engine::Ref<CharaVessel>& ref : it->second) {
                CharaVessel* v = ref.Get();
                if (v && v->CanInVessel(inGoods)) {
                    // The item now belongs to this part, so the search must end here and the
                    // caller must not drop it elsewhere.
                    v->PutInVessel(inGoods);
                    return true;
                }
            }
        }
    }
    return false;
}

// Sends an item looking for a new place, as if it were released at dropPos. It is first detached
// into the active scene with its world position kept, so it no longer moves with its former parent
// while the drop test runs.
void HitSth::LastTfReInVessel(Goods* lastTfGoods, Vector2 dropPos) {
    if (!lastTfGoods) return;
    engine::Transform* tf = lastTfGoods->transform();
    if (MyGlobal* g = MyGlobal::Instance())
        if (engine::Transform* root = g->ActiveScene_Tf()) tf->SetParent(root, true);
    lastTfGoods->SetThisSortingOrder(0);
    engine::tween::Rotate(tf, {0, 0, 0}, 0.2f);
    lastTfGoods->HitVessel(dropPos);
}

// Computes the landing spot in world space, converts it to the container's local space for the
// caller and, unless the ease is Unset, starts the motion. The number of landing points picks the
// rule: none uses the container's origin, one uses that point, two form a line, and more form an
// outline.
void HitSth::_HitRock(Goods* inGoods, Vector3 dropPos, Vessel* myVessel, Vector3& endLocalPos) {
    if (!inGoods || !myVessel) return;
    engine::Transform* vt = myVessel->transform();
    engine::Transform* it = inGoods->transform();
    std::vector<Vector2> pts = LandingPoints(*myVessel);
    float x = 0, y = 0;
    if (pts.empty()) {
        x = vt->position().x;
        y = vt->position().y;
    } else if (pts.size() == 1) {
        x = pts[0].x;
        y = pts[0].y;
    } else {
        float minX = 0, maxX = 0;
        auto byX = [](Vector2 a, Vector2 b) { return a.x < b.x; };
        auto [lo, hi] = std::minmax_element(pts.begin(), pts.end(), byX);
        minX = lo->x;
        maxX = hi->x;
        // The span is narrowed to what FindMinMaxX gives for the outline point nearest to the
        // drop, so on an uneven shape x fits the part where the item was let go. Other x types
        // keep the full width.
        if (pts.size() > 2 && myVessel->getXType == InVesselXType::nearby) {
            Vector2 near = MyHelper::pintoToPolygonMinDist({dropPos.x, dropPos.y}, pts);
            std::vector<Vector2> closed = pts;
            float a = 0, b = 0;
            MyHelper::FindMinMaxX({near.x, near.y, 0}, closed, a, b);
            // An outline touched only at a vertex keeps the full span.
            if (a <= b) {
                minX = a;
                maxX = b;
            }
        }
        float span = std::fabs(maxX - minX);
        if (!myVessel->ObjInVessel) {
            // Only the item's centre is kept on the span, so its edges may hang over: on 0 to 4, a
            // drop at -1 lands at 0.01 and one at 5 lands at 4.
            x = dropPos.x < minX + 0.01f ? minX + 0.01f : std::min(dropPos.x, maxX);
        } else if (inGoods->GetComponent<IChara>()) {
            engine::RectData* rect = it->rect();
            // Half the character's width, from its rect and world scale; the absolute value covers
            // characters mirrored by a negative scale.
            float h = rect ? rect->sizeDelta.x * std::fabs(it->lossyScale().x) * 0.5f : 0.0f;
            if (span < h) {
                // The collider's centre may lie off the outline; keep it on the span.
                engine::Collider2D* coll = myVessel->This_Coll();
                float cx = coll ? coll->bounds().center.x : (minX + maxX) * 0.5f;
                x = std::clamp(cx, minX, maxX);
            } else {
                x = ClampOnRange(dropPos.x, minX, maxX, h);
            }
        } else {
            engine::Collider* box = inGoods->This_Coll();
            // The collider is measured at the enlarged drag size, so it is divided back to the
            // resting half width.
            float e = box ? box->bounds().extents.x / MyConst::dragScale : 0.0f;
            // An item wider than the span is centred, since it cannot fit: on 0 to 2 with half
            // width 1.5 it lands at 1.
            x = span < 2 * e ? (minX + maxX) * 0.5f : ClampOnRange(dropPos.x, minX, maxX, e);
        }
        if (pts.size() == 2) y = LineYAt(pts[0], pts[1], x);
        else GreaterThan2Point({x, dropPos.y, dropPos.z}, myVessel, y);
    }

    Vector3 local = vt->InverseTransformPoint({x, y, vt->position().z});
    // Only x and y are decided here; the item keeps its present local depth.
    local.z = it->localPosition().z;
    if (myVessel->Mytitle == _MyTitleEnum::chair && !myVessel->gameObject()->GetComponent<SpineQQVessel>() &&
        inGoods->GetComponent<IChara>())
        local.y -= 1.3f;
    // Written before the ease check, so a caller gets the spot even when no motion is played.
    endLocalPos = local;

    if (myVessel->putInEase == engine::Ease::Unset) return;
    // The motion runs in the item's own parent space, which is the container's
    // unless the container passed the item on.
    Vector3 target = local;
    if (it->parent() != vt) {
        Vector3 world = vt->TransformPoint(local);
        engine::Transform* p = it->parent();
        target = p ? p->InverseTransformPoint(world) : world;
        target.z = it->localPosition().z;
    }
    engine::Ref<Vessel> vessel(myVessel);
    engine::Ref<Goods> goods(inGoods);
    CallBack<> fin = [vessel, goods] {
        // The motion outlasts this call, and either object may be gone by its end; the event then
        // stays silent.
        if (vessel && goods) vessel->onChildAddedFin.Invoke(goods.Get());
    };
    inGoods->moveY_Tween.Kill();
    inGoods->moveX_Tween.Kill();
    if (myVessel->putInEase == engine::Ease::OutBounce) {
        // Height of the item over the landing spot; it is negative when let go below it.
        float above = it->position().y - y;
        if (above > 0.5f) {
            // Fall time grows with the root of the height, as in free fall: 1 unit takes 0.5 s and
            // 4 units take 1 s. OnFallDown follows at 30 % of that time.
            float d = std::sqrt(above) * 0.5f;
            FallY(inGoods, true, target.y, d, fin);
            inGoods->FallDown(0.3f * d);
        } else {
            // Too low for a visible fall, or below the spot: the item rises to 0.5 above the spot
            // first, then settles.
            HopY(inGoods, true, target.y + 0.5f, target.y, fin);
        }
        // Sideways motion has its own tween, so the bounce affects height alone.
        inGoods->moveX_Tween = engine::tween::LocalMoveX(it, target.x, 0.2f);
    } else {
        inGoods->move_Tween.Kill();
        inGoods->move_Tween = engine::tween::LocalMove(it, target, 0.2f);
        inGoods->move_Tween.SetEase(myVessel->putInEase).OnComplete(fin);
    }
}

// Finds the ground height for a point over a set of landing points. True means the outline gave a
// height above the point; on false yGround is still filled in, except when there is no title.
bool HitSth::GreaterThan2Point(Vector3 dragPos, MyTitle* itemTitle, float& yGround) {
    if (!itemTitle) return false;
    std::vector<Vector2> pts = LandingPoints(*itemTitle);
    if (pts.size() < 2) {
        // With fewer than two points there is no line to measure: none keeps the drop height, one
        // gives its own.
        yGround = pts.empty() ? dragPos.y : pts[0].y;
        return false;
    }
    std::vector<Vector3> outline(pts.begin(), pts.end());
    bool isUp = false;
    Vector3 hitPoint;
    MyHelper::IsInPolygon(dragPos, outline, isUp, hitPoint);
    // A height at the lowest float value does not count as a hit.
    if (isUp && hitPoint.y > -std::numeric_limits<float>::max()) {
        yGround = hitPoint.y;
        return true;
    }
    // Points run left to right; a first point rightmost of all uses the last segment.
    std::size_t i = 1;
    while (i < pts.size() && pts[i].x < dragPos.x) ++i;
    if (i == pts.size()) i = pts.size() - 1;
    // Lifts a point below the line up to it, but leaves one above the line at its own height.
    yGround = std::max(dragPos.y, LineYAt(pts[i - 1], pts[i], dragPos.x));
    return false;
}

// Derives draw order and depth from the landing height, so items lower on the screen cover those
// behind them.
void HitSth::SortingGoods(Vessel* myVessel, Vector3 endLocalPos, Goods* stuff) {
    if (!myVessel || !stuff) return;
    engine::Transform* tf = stuff->transform();
    engine::Transform* vt = myVessel->transform();
    auto setWorldZ = [&] {
        Vector3 p = tf->position();
        // Lower items get a smaller z, which is nearer the camera. Local and container heights are
        // added so items in different containers compare on one scale.
        tf->SetPosition({p.x, p.y, endLocalPos.y + vt->position().y});
    };
    auto setLocalZ = [&](float z) {
        Vector3 p = tf->localPosition();
        tf->SetLocalPosition({p.x, p.y, z});
    };
    // Outside a sorting group depth alone orders the item, and its sorting order is left as it
    // was.
    if (!myVessel->gameObject()->GetComponentInParent<engine::SortingGroup>()) {
        setWorldZ();
        return;
    }
    // A lower item gets a higher order and is drawn in front: height -0.5 gives 1050 and 0.5 gives
    // 950.
    stuff->SetThisSortingOrder(1000 + static_cast<int>(std::trunc(-100 * endLocalPos.y)));
    float child0Z = vt->childCount() > 0 ? vt->GetChild(0)->localPosition().z : 0.0f;
    switch (myVessel->zBaseType) {
        // Dividing by 30 keeps depths close together inside the group: a height of 3 becomes 0.1.
        case InVesselZBaseType::baseThisZ: setLocalZ(endLocalPos.y / 30); break;
        // Offsets the same small depth by the first child's: height 0.6 and child depth -0.2 give
        // -0.18.
        case InVesselZBaseType::baseChild0Z: setLocalZ(endLocalPos.y / 30 + child0Z); break;
        case InVesselZBaseType::child0Z: setLocalZ(child0Z); break;
        case InVesselZBaseType::posY: setWorldZ(); break;
    }
}

void HitSth::FallY(Goods* goods, bool local, float to, float duration, CallBack<> onEnd) {
    if (!goods) return;
    goods->moveY_Tween.Kill();
    goods->moveY_Tween = MoveYOn(goods->transform(), local, to, duration);
    goods->moveY_Tween.SetEase(engine::Ease::OutBounce).OnComplete([onEnd] {
        if (onEnd) onEnd();
    });
}

// Plays two legs, 0.2 s up and 0.15 s down, and calls onEnd only after the second. Both legs use
// moveY_Tween in turn, so killing that tween stops whichever leg is running.
void HitSth::HopY(Goods* goods, bool local, float top, float to, CallBack<> onEnd) {
    if (!goods) return;
    engine::Ref<Goods> ref(goods);
    goods->moveY_Tween.Kill();
    goods->moveY_Tween = MoveYOn(goods->transform(), local, top, 0.2f);
    goods->moveY_Tween.SetEase(engine::Ease::InOutSine).OnComplete([ref, local, to, onEnd] {
        // The second leg starts later, so the item is looked up again and may be gone.
        Goods* g = ref.Get();
        if (!g) return;
        g->moveY_Tween = MoveYOn(g->transform(), local, to, 0.15f);
        g->moveY_Tween.SetEase(engine::Ease::InCubic).OnComplete([onEnd] {
            if (onEnd) onEnd();
        });
    });
}

// Returns the nearest usable arm whose hit point lies inside the dragged item, raising that arm as
// a sign. Null means that no arm is hovered or that the item does not go into hands.
engine::GameObject* HitSth::_HitHand_OnDrag(Goods* goods) {
    if (!goods) return nullptr;
    const auto& kinds = goods->hitCharaTitles;
    if (std::find(kinds.begin(), kinds.end(), _MyTitleEnum::characters_hand) == kinds.end()) return nullptr;
    engine::Bounds bounds;
    auto* list = RegisteredByDepth(_MyTitleEnum::characters_hand, goods, bounds);
    if (!list) return nullptr;
    for (const engine::Ref<CharaVessel>& ref : *list) {
        CharaVessel* v = ref.Get();
        if (!v || !v->isActiveAndEnabled() || !v->canHitVessel) continue;
        auto* hand = dynamic_cast<CharaHandVessel*>(v);
        const std::string& name = v->gameObject()->name();
        const bool left = name == "LArm", right = name == "RArm";
        engine::Transform* arm = v->transform();
        // Angles read back from 0 to 360, so a left arm raised by -15 reads 345 and a right arm
        // raised by 15 reads 15. The tests leave 0.01 for rounding.
        const float z = arm->localEulerAngles().z;
        if (!MyUtil::Contains_IgnoreZ(bounds, v->HitPointTf()->position())) {
            // A raised empty arm the item left sinks back.
            if (hand && hand->canHold && !hand->isHold && ((left && z >= 344.99f) || (right && z >= 14.99f)))
                engine::tween::LocalRotate(arm, {0, 0, 0}, 0.2f);
            // The search goes on, so further arms that the item has left are lowered in the same
            // frame.
            continue;
        }
        if (left || right) {
            Character* c = v->Chara();
            CharaHandVessel* own = c ? (left ? c->lArm_Hand.Get() : c->rArm_Hand.Get()) : nullptr;
            // An arm that cannot hold is passed over without being raised, and the next one is
            // tried.
            if (own && !own->canHold) continue;
            // Raised only from rest; otherwise each drag frame would start another tween on an arm
            // already moving.
            if (left && !(z > 0.01f && z < 359.99f)) engine::tween::LocalRotate(arm, {0, 0, -15}, 0.2f);
            if (right && z <= 0.01f) engine::tween::LocalRotate(arm, {0, 0, 15}, 0.2f);
        }
        return v->gameObject();
    }
    return nullptr;
}

void HitSth::_HitHand(engine::Transform* target_Tf, Goods* stuff) {
    if (!target_Tf || !stuff) return;
    const auto& kinds = stuff->hitCharaTitles;
    // An item not meant for hands is turned away even when the target is a hand.
    if (std::find(kinds.begin(), kinds.end(), _MyTitleEnum::characters_hand) == kinds.end()) return;
    // The hand itself compares both arms.
    if (auto* hand = target_Tf->gameObject()->GetComponent<CharaHandVessel>()) hand->PutInVessel(stuff);
}

engine::GameObject* HitSth::HandOrTrashOnDrag(Goods* goods) {
    if (!goods) return nullptr;
    engine::GameObject* arm = _HitHand_OnDrag(goods);
    // A hovered arm takes precedence, so the trash can reacts only while there is none.
    if (!arm && goods->canInTrash) _HitVessel_OnDrag(goods->This_Coll(), _MyTitleEnum::trash);
    return arm;
}

void HitSth::_HitVessel_OnDrag(engine::Collider* coll, _MyTitleEnum title) {
    if (!coll) return;
    Vector3 from = coll->transform()->position();
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll({from.x, from.y}, {0, -1})) {
        engine::Collider2D* c = hit.collider.Get();
        Vessel* v = c ? c->gameObject()->GetComponent<Vessel>() : nullptr;
        // The ray does not stop at the first match: each container of that kind below the item's
        // centre is told.
        if (v && v->Mytitle == title) v->HitSth_Drag();
    }
}

CharaVessel* HitSth::_HitMouth_OnDrag(Goods* dragGoods) {
    engine::Bounds bounds;
    auto* list = RegisteredByDepth(_MyTitleEnum::character_Mouth, dragGoods, bounds);
    // A null item also ends here, so Refuses below can rely on having one.
    if (!list) return nullptr;
    for (const engine::Ref<CharaVessel>& ref : *list) {
        CharaVessel* mouth = ref.Get();
        // The mouth's position must lie inside the item's bounds. A mouth that refuses the food is
        // skipped, so one behind it can still be chosen.
        if (mouth && mouth->isActiveAndEnabled() && MyUtil::Contains_IgnoreZ(bounds, mouth->transform()->position()) &&
            !Refuses(mouth, dragGoods))
            return mouth;
    }
    return nullptr;
}

CharaVessel* HitSth::_HitMouth_OnDrag(SpoonItem* spoon) {
    // The refusal check then reads the food tag on the spoon's own object.
    return spoon ? _HitMouth_OnDrag(spoon->GetComponent<Goods>()) : nullptr;
}

std::vector<engine::Collider*> HitSth::_HitSthOnDrag(engine::Collider* coll, const std::vector<FoodEnum>& foodTitle) {
    std::vector<engine::Collider*> out;
    if (!coll) return out;
    const engine::Bounds bounds = coll->bounds();
    for (FoodEnum kind : foodTitle) {
        auto it = DontDestory::AllFoodTitleColl.find(kind);
        if (it == DontDestory::AllFoodTitleColl.end()) continue;
        // Matches come kind by kind in the order asked. The given collider is among them if it is
        // registered under one of those kinds, since it overlaps itself.
        for (const engine::Ref<engine::Collider>& ref : it->second)
            if (engine::Collider* c = ref.Get(); c && MyUtil::Intersects_IgnoreZ(bounds, c->bounds())) out.push_back(c);
    }
    return out;
}

engine::Collider* HitSth::_FindPartner(Goods* food_Goods, const std::map<FoodEnum, FoodEnum>& targetFood,
                                      FoodEnum* result) {
    engine::Collider* own = food_Goods ? food_Goods->This_Coll() : nullptr;
    if (!own) return nullptr;
    // Sorted first, so the nearest partner of a kind is met first. Between kinds the map's key
    // order decides, whatever their depth.
    for (auto& [kind, list] : DontDestory::AllFoodTitleColl) SortByDepth(list);
    const engine::Bounds bounds = own->bounds();
    for (const auto& [kind, made] : targetFood) {
        auto it = DontDestory::AllFoodTitleColl.find(kind);
        if (it == DontDestory::AllFoodTitleColl.end()) continue;
        for (const engine::Ref<engine::Collider>& ref : it->second) {
            engine::Collider* c = ref.Get();
            // Skipping the item's own collider lets a food pair with another of its kind but never
            // with itself.
            if (!c || c == own || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
            FoodTitle* title = c->gameObject()->GetComponent<FoodTitle>();
            if (!title || !title->canComplate || !MyUtil::Intersects_IgnoreZ(bounds, c->bounds())) continue;
            // Written only on success, so the caller's preset value survives a failed search.
            if (result) *result = made;
            return c;
        }
    }
    return nullptr;
}

// Merges the food with a touching partner in two phases. At once the food slides onto the partner
// while both shrink for 0.2 s; when the shrink completes, the result appears and both ingredients
// start their respawn. The return value says that a merge has begun, not that it is done.
bool HitSth::_CompoundFood(Goods* food_Goods, float, const std::map<FoodEnum, FoodEnum>& targetFood,
                           engine::GameObject* foodEffect) {
    if (targetFood.empty()) {
        engine::LogInfo(kNoCompoundTarget);
        return false;
    }
    FoodEnum result = FoodEnum::other;
    engine::Collider* partner = _FindPartner(food_Goods, targetFood, &result);
    if (!partner) return false;

    engine::LogInfo(partner->gameObject()->name() + "***" + food_Goods->gameObject()->name());
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::compoundFood);
    engine::Transform* partnerTf = partner->transform();
    const Vector3 at = partnerTf->position();
    // A finger must not pull the food away during the merge; Goods::RebuildReset allows dragging
    // again.
    food_Goods->SetCanDrag(false);
    food_Goods->move_Tween.Kill();
    food_Goods->move_Tween = engine::tween::Move(food_Goods->transform(), at, 0.2f);
    GameObjectPool* pool = GameObjectPool::Instance();
    MyGlobal* global = MyGlobal::Instance();
    if (foodEffect && pool)
        pool->CreateObject(foodEffect->name(), foodEffect, at, engine::Quaternion::Identity(),
                           global ? global->ActiveScene_Tf() : nullptr);
    Goods* partnerGoods = partner->gameObject()->GetComponent<Goods>();
    // Position, scale and order are copied before the shrink begins, because the result takes the
    // partner's place and look after the partner has reached zero size.
    const Vector3 partnerScale = partnerTf->localScale();
    const int partnerOrder = partnerGoods ? partnerGoods->ThisSortingOrder() : 0;
    if (partnerGoods) {
        partnerGoods->scaleTween.Kill();
        // Kept in the partner's own scale channel, so a later KillTweens on it can stop the
        // shrink; a partner without Goods has no such channel.
        partnerGoods->scaleTween = engine::tween::Scale(partnerTf, {0, 0, 0}, 0.2f);
    } else {
        engine::tween::Scale(partnerTf, {0, 0, 0}, 0.2f);
    }
    // Weak references, since either ingredient or the parent may be destroyed before the callback
    // runs.
    engine::Ref<Goods> food(food_Goods), other(partnerGoods);
    engine::Ref<engine::GameObject> parent(partnerTf->parent() ? partnerTf->parent()->gameObject() : nullptr);
    food_Goods->scaleTween.Kill();
    food_Goods->scaleTween = engine::tween::Scale(food_Goods->transform(), {0, 0, 0}, 0.2f);
    food_Goods->scaleTween.OnComplete([food, other, parent, at, partnerScale, partnerOrder, result] {
        GameObjectPool* pool = GameObjectPool::Instance();
        MyGlobal* global = MyGlobal::Instance();
        engine::GameObject* made = nullptr;
        // The count check comes before the index, which would add an empty entry for a kind
        // without a template. The result is placed 0.01 nearer the camera than the partner was.
        if (pool && global && global->myFood.count(result))
            made = pool->CreateObject(std::string(engine::EnumName(result)), global->myFood[result].Get(),
                                      at - Vector3{0, 0, 0.01f}, engine::Quaternion::Identity(),
                                      parent ? parent->transform() : nullptr);
        if (made) {
            made->transform()->SetLocalScale(partnerScale);
            if (auto* g = made->GetComponent<Goods>()) g->SetThisSortingOrder(partnerOrder);
        } else {
            engine::LogWarning(std::string("no food template for ") + std::string(engine::EnumName(result)));
        }
        // Runs even when no result could be made, so the shrunken ingredients do not stay
        // invisible: each respawns or returns to the pool by its own canRebuild.
        if (food) food->RebuildAndInVessel();
        if (other) other->RebuildAndInVessel();
    });
    return true;
}

// Lifts the item by 0.6 at once and grows it to its start scale in 0.5 s. It stays raised, so the
// caller has to bring it down through onComplete, by a drop test or by RebuildAnim's fall.
void HitSth::RebuildAnim_JustScale(Goods* goods, CallBack<> onComplete) {
    if (!goods) return;
    engine::Transform* tf = goods->transform();
    tf->SetLocalPosition(tf->localPosition() + Vector3{0, 0.6f, 0});
    goods->scaleTween.Kill();
    goods->scaleTween = engine::tween::Scale(tf, goods->startScale, 0.5f);
    goods->scaleTween.OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

// Adds the way down to the growth above: an item at local height 1 jumps to 1.6, grows there, then
// bounces back to 1 in 0.3 s.
void HitSth::RebuildAnim(Goods* goods, CallBack<> onComplete) {
    if (!goods) return;
    engine::Ref<Goods> ref(goods);
    RebuildAnim_JustScale(goods, [ref, onComplete] {
        Goods* g = ref.Get();
        if (!g) return;
        g->moveY_Tween.Kill();
        engine::Transform* tf = g->transform();
        // The height is read when the growth ends, so the fall starts from wherever the item is by
        // then.
        g->moveY_Tween = engine::tween::LocalMoveY(tf, tf->localPosition().y - 0.6f, 0.3f);
        g->moveY_Tween.SetEase(engine::Ease::OutBounce).OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
    });
}
