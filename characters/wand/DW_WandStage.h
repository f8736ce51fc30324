// The wand on the workshop's stage: one chip of each kind. A chip put on it
// replaces the chip of its kind, which flies off and falls away; a light chip
// only recolours the stage's own light ("3qz_40") and hands it its record.
#pragma once

#include "characters/wand/DW_ChipItem.h"
#include "characters/wand/WandChipType.h"
#include "engine/core/Core.h"
#include "engine/data/OrderedMap.h"
#include "engine/physics/Collider2D.h"
#include "frame/MyDataInfo.h"

class DW_WandStage : public engine::Component {
public:
    static constexpr const char* kLightName = "3qz_40";
    static constexpr int kOnStageSortingOrder = 10;
    // World units a second for the moves and flights.
    static constexpr float kChipSpeed = 15.0f;
    static constexpr float kLightFadeSeconds = 0.2f;
    static constexpr float kRecolourSeconds = 0.5f;

    engine::Ref<engine::Collider2D> coll2D;
    // The starting wand; applied once, when the stage first runs.
    WandSaveData wandData;
    // In insertion order: the light first, then the kinds as the starting wand named them.
    engine::OrderedMap<WandChipType, engine::Ref<DW_ChipItem>> makedWandChipDic;

    // Enters the stage light, then the starting wand's chips (unknown names skipped).
    void Start() override;

    void AddedWandChip(DW_ChipItem* chipItem, bool isShoAnim, bool isShowSmoke, bool isInit);

    // The chip of that kind on the wand, or none.
    DW_ChipItem* ChipOf(WandChipType type) const;
    // The chip names on the wand, in the order a saved wand lists them.
    std::vector<std::string> ChipNames() const;

private:
    void AddLight(DW_ChipItem* chipItem, bool isShoAnim, bool isShowSmoke);
    void AddPiece(DW_ChipItem* chipItem, bool isShoAnim, bool isShowSmoke);
    // The replaced chip's flight off the wand; a chip still on its way in
    // first sends its own predecessor off, as its arrival would have.
    void FlyOff(DW_ChipItem* old, engine::Vector3 target);
    // Back to the pool at once, with a predecessor still waiting for this chip's arrival.
    void Retire(DW_ChipItem* old);
    static void FadeAndDestroy(DW_ChipItem* chip);
    static void Smoke(engine::Vector3 at);
};
