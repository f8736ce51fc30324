/*
 * Describes each food and placement component to the registry by name, base type and reachable
 * members, without creating any of them.
 */
#include "engine/asset/Registry.h"
#include "play/Food.h"
#include "play/Toys.h"
#include "play/Vessel.h"
#include "props/Registration.h"
#include "props/food/EndToTargetVessel.h"
#include "props/food/Food_CustomGrow.h"
#include "props/food/Food_HeadEffect.h"
#include "props/food/GoodsInSand.h"
#include "props/food/Toy_CustomOriginPoint.h"

// Registers the food variants and item placement.
void RegisterFoodVariants() {
    using engine::RegisterComponent;
    // Food is named as the base, so only the growth variant's additional settings are listed.
    RegisterComponent<Food_CustomGrow>("Food_CustomGrow")
        .Base<Food>()
        .Field("rebPointType", &Food_CustomGrow::rebPointType)
        .Field("isDropAnim", &Food_CustomGrow::isDropAnim);
    RegisterComponent<Food_HeadEffect>("Food_HeadEffect")
        .Base<Food>()
        .Field("effect", &Food_HeadEffect::effect);
    // Stands alone without a Base: the item is reached through the goods field, and DigOut is the
    // one call offered by name.
    RegisterComponent<GoodsInSand>("GoodsInSand")
        .Field("goods", &GoodsInSand::goods)
        .Field("maskColor", &GoodsInSand::maskColor)
        .Field("maskY_W", &GoodsInSand::maskY_W)
        .Field("distortionMagnitude", &GoodsInSand::distortionMagnitude)
        .Field("distortionInverseWaveLength", &GoodsInSand::distortionInverseWaveLength)
        .Method("DigOut", &GoodsInSand::DigOut);
    // The type is itself a Vessel and also refers to another one through targetVessel.
    RegisterComponent<EndToTargetVessel>("EndToTargetVessel")
        .Base<Vessel>()
        .Field("targetVessel", &EndToTargetVessel::targetVessel)
        .Field("isReInVessel", &EndToTargetVessel::isReInVessel);
    // Linked to Toys and not to Food, although it is registered among the food variants.
    RegisterComponent<Toy_CustomOriginPoint>("Toy_CustomOriginPoint")
        .Base<Toys>()
        .Field("originPoint", &Toy_CustomOriginPoint::originPoint)
        .Field("specialVesselType", &Toy_CustomOriginPoint::specialVesselType);
}
