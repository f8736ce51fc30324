/*
 * Tests a toy's release at a marker child instead of at its pivot. HitVessel fits the marker's
 * place into the scene and asks SpecialVesselAt for a container there; a match takes the toy at
 * once, and otherwise the inherited drop test decides.
 */
#include "props/food/Toy_CustomOriginPoint.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "frame/FindHelper.h"
#include "frame/MyConst.h"
#include "play/MyGlobal.h"
#include "play/Vessel.h"

void Toy_CustomOriginPoint::Start() {
    engine::Transform* point = FindHelper::FindChild(transform(), kOriginPoint);
    if (point)
        originPoint = point->gameObject();
    else
        engine::LogWarning("Toy_CustomOriginPoint " + gameObject()->name() +
                           ": no originPoint; its pivot stands in");
    Toys::Start();
}

void Toy_CustomOriginPoint::HitVessel() {
    engine::Transform* point = originPoint ? originPoint->transform() : transform();
    MyGlobal* global = MyGlobal::Instance();
    engine::Vector3 at = point->position();
    engine::Vector2 fit = global ? global->Fit_InScene(this, at) : engine::Vector2(at);
    // The fitted place is written to the marker alone; when the toy stands in for it, the toy is
    // not moved here.
    if (point != transform()) point->SetPosition({fit.x, fit.y, 0});
    if (Vessel* v = SpecialVesselAt(fit)) {
        v->InVessel(this, {fit.x, fit.y, 0});
        return;
    }
    Goods::HitVessel();
}

Vessel* Toy_CustomOriginPoint::SpecialVesselAt(engine::Vector2 point) {
    engine::Collider* box = This_Coll();
    // Takes the drag enlargement out of the size: at a drag scale of 1.25 a box 2.5 wide counts as
    // 2. Without a box the size is zero and the width and height limits below refuse nothing.
    const engine::Vector3 minSize = box ? box->bounds().size() / MyConst::dragScale : engine::Vector3{};
    for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(point, {0, -1})) {
        engine::Collider2D* coll = hit.collider.Get();
        // The ray runs on downwards, so hits 0.01 or more away are dropped to keep just the
        // containers at the point itself.
        if (!coll || hit.distance >= 0.01f) continue;
        Vessel* v = coll->gameObject()->GetComponent<Vessel>();
        if (!v || v->Mytitle != specialVesselType || !v->enabled()) continue;
        if (std::any_of(wasInVessels.begin(), wasInVessels.end(),
                        [&](const auto& r) { return r.Get() == coll; }))
            continue;
        engine::Collider2D* first = v->This_Coll();
        const engine::Vector3 size = first ? first->bounds().size() : engine::Vector3{};
        if ((v->limitWidth && size.x < minSize.x) || (v->limitHeight && size.y < minSize.y)) continue;
        if (v->CanInVessel(this)) return v;
    }
    return nullptr;
}

// The check for an existing child makes repeated calls harmless: a second marker is not added.
void Toy_CustomOriginPoint::Reset() {
    Toys::Reset();
    if (transform()->Find(kOriginPoint)) return;
    engine::GameObject* point = engine::Engine::Current().CreateObject(kOriginPoint, transform());
    point->transform()->SetLocalPosition({0, 0, 0});
}
