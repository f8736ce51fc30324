// A toy placed by a point of its own ("originPoint") rather than by its
// pivot: on release the containers of one kind straight below that point are
// tried first, then the ordinary drop test.
#pragma once

#include "play/Toys.h"
#include "play/_MyTitleEnum.h"

class Toy_CustomOriginPoint : public Toys {
public:
    static constexpr const char* kOriginPoint = "originPoint";

    // Found at start; the toy itself stands in when it has none.
    engine::Ref<engine::GameObject> originPoint;
    // The kind of container the origin point may enter directly.
    _MyTitleEnum specialVesselType = _MyTitleEnum::ground;

    void Start() override;
    using Goods::HitVessel;
    void HitVessel() override;
    // The authoring preset: adds "originPoint" at the local origin when missing.
    void Reset() override;

    // The container of specialVesselType right at the point, or none.
    Vessel* SpecialVesselAt(engine::Vector2 point);
};
