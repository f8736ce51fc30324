/*
 * Places one head-wear piece on the head that is its transform's parent. Snap finds the head and
 * the wear component, then Place works out a local position from the piece's point, the chosen
 * anchor on the head and a depth per kind. Pieces with back hair take a separate path that leaves
 * sorting orders alone. Both paths end by recording the piece's kinds on the head.
 */
#include "characters/authoring/ChangeTouShi_Edit.h"

#include <algorithm>

#include "characters/BodyPart.h"
#include "characters/CharaTouVessel.h"
#include "characters/TouShi_WithBackHair.h"
#include "engine/render/SortingGroup.h"

namespace {

using Placement = CharaTouVessel::Placement;
constexpr Placement kHat = CharaTouVessel::kHat, kGlasses = CharaTouVessel::kGlasses,
                    kEyeMask = CharaTouVessel::kEyeMask, kFaceMask = CharaTouVessel::kFaceMask;

template <class T>
bool Contains(const std::vector<T>& v, T x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

engine::Vector3 GlassesLocal(engine::Transform* head) {
    engine::Transform* g = head->Find("Head/GlassesPos");
    if (!g) g = head->Find("GlassesPos");
    // With neither child present the zero vector stands in, so the piece is placed by the head's
    // own origin.
    return g ? g->localPosition() : engine::Vector3{};
}

bool Place(TouShi* wear, CharaTouVessel* head) {
    engine::Transform* tf = wear->transform();
    engine::Vector3 p;
    if (!BodyPart::PointOf(tf, p)) {
        engine::LogError("ChangeTouShi_Edit " + wear->gameObject()->name() + ": no Point child to snap by");
        return false;
    }
    engine::Transform* headTf = head->transform();
    const bool fitsGlasses = Contains(wear->hitTitles, _MyTitleEnum::Glasses);
    const engine::Vector3 glasses = GlassesLocal(headTf);
    if (dynamic_cast<TouShi_WithBackHair*>(wear)) {
        // Its sprites sort by themselves among the head's.
        if (auto* group = wear->GetComponent<engine::SortingGroup>()) group->SetEnabled(false);
        // Only hitTitles picks the anchor here; the kinds play no part, and no order or z from a
        // placement is applied.
        tf->SetLocalPosition((fitsGlasses ? glasses : engine::Vector3{}) - p);
    } else {
        auto atGlasses = [&](Placement pl) {
            wear->SetThisSortingOrder(pl.order);
            tf->SetLocalPosition(glasses - p + engine::Vector3{0, 0, pl.z});
        };
        const auto& kinds = wear->touShiTypes;
        if (Contains(kinds, TouShiType::hat)) {
            if (fitsGlasses) {
                atGlasses(kGlasses);
            } else {
                engine::Transform* hit = head->HitPointTf();
                engine::Vector3 to = -p + engine::Vector3{0, 0, kHat.z};
                if (hit != headTf) {
                    // Under the hit point the local position is measured from there, so its offset
                    // is taken out again. With p.y = 1 and the hit point at y = 3, y becomes -1 -
                    // 3 = -4, which is still -1 seen from the head when the hit point is its
                    // direct, unrotated and unscaled child.
                    to = to - hit->localPosition();
                    tf->SetParent(hit, false);
                }
                wear->SetThisSortingOrder(kHat.order);
                tf->SetLocalPosition(to);
            }
        } else if (Contains(kinds, TouShiType::glasses)) {
            atGlasses(kGlasses);
        }
        // The two masks are tested outside the chain above, so the last match wins: a piece listed
        // as glasses and faceMask ends with the faceMask order and z.
        if (Contains(kinds, TouShiType::eyeMask)) atGlasses(kEyeMask);
        if (Contains(kinds, TouShiType::faceMask)) atGlasses(kFaceMask);
    }
    // Entries are appended without a duplicate test, so placing the same piece twice lists its
    // kinds twice.
    for (TouShiType k : wear->touShiTypes) head->wearTouShiType.push_back(k);
    return true;
}

}  // namespace

bool ChangeTouShi_Edit::Snap() {
    // Requested first so that the error return removes the tool too. The lines below still use
    // this component, so they rely on Destroy not freeing it at once.
    engine::object::Destroy(this);
    engine::Transform* parent = transform()->parent();
    auto* head = parent ? parent->gameObject()->GetComponent<CharaTouVessel>() : nullptr;
    auto* wear = GetComponent<TouShi>();
    if (!head || !wear) {
        engine::LogError("ChangeTouShi_Edit " + gameObject()->name() + ": needs head wear whose parent is a head");
        return false;
    }
    return Place(wear, head);
}
