/*
 * Supplies chips by name from two sources: template objects and text records. Init borrows both
 * from the bundled object when this one has neither. The two maps are built on first lookup, so
 * later changes to the sources do not reach them. CreateChipItem needs the name in both maps
 * before it takes a copy from the pool and gives it its record.
 */
#include "characters/wand/DW_WandData.h"

#include <vector>

#include "characters/CharacterResources.h"
#include "characters/wand/DW_ChipItem.h"
#include "engine/asset/Resources.h"
#include "frame/GameObjectPool.h"

bool DW_WandData::ReadCatalogue(const std::string& text, std::map<std::string, WandChipDetails>& out) {
    std::vector<WandChipDetails> records;
    if (!engine::FromJson(text, records, engine::JsonReadPolicy::Serializer, "wandChipsData")) {
        engine::LogError("DW_WandData: the chip catalogue does not parse; no chips");
        return false;
    }
    for (auto& record : records) {
        if (out.count(record.chipName) != 0) {
            engine::LogError("DW_WandData: chip \"" + record.chipName + "\" is listed twice; the first record stands");
            continue;
        }
        // The map's pair builds the key before the value, so the name is copied before the record
        // is moved from.
        out.emplace(record.chipName, std::move(record));
    }
    return true;
}

void DW_WandData::Init() {
    // Either source being set counts as a catalogue of its own; it is not topped up from the
    // bundled one.
    if (!wandChips.empty() || wandChipsData) return;
    engine::GameObject* bundled = engine::Resources::Get().LoadTemplate(CharacterResources::WandData);
    const DW_WandData* from = bundled ? bundled->GetComponent<DW_WandData>() : nullptr;
    if (!from) {
        engine::LogError("DW_WandData: no chip catalogue in the scene or at " + std::string(CharacterResources::WandData));
        return;
    }
    wandChips = from->wandChips;
    wandChipsData = from->wandChipsData;
}

const std::map<std::string, engine::Ref<engine::GameObject>>& DW_WandData::WandChipDics() {
    if (!chipsRead_) {
        chipsRead_ = true;
        for (const auto& ref : wandChips)
            if (engine::GameObject* go = ref.Get()) wandChipDics_.emplace(go->name(), ref);
    }
    return wandChipDics_;
}

const std::map<std::string, WandChipDetails>& DW_WandData::WandChipDetailsDic() {
    if (!detailsRead_) {
        // Set even when the read fails, so a bad or absent text is reported once and the map stays
        // empty.
        detailsRead_ = true;
        if (wandChipsData)
            ReadCatalogue(wandChipsData->text, wandChipDetailsDic_);
        else
            engine::LogError("DW_WandData: no chip catalogue is given");
    }
    return wandChipDetailsDic_;
}

DW_ChipItem* DW_WandData::CreateChipItem(const std::string& chipName) {
    const auto& templates = WandChipDics();
    const auto& details = WandChipDetailsDic();
    auto tpl = templates.find(chipName);
    auto record = details.find(chipName);
    if (tpl == templates.end() || !tpl->second || record == details.end()) {
        engine::LogError("DW_WandData: no chip \"" + chipName + "\" in the " +
                         (record == details.end() ? "catalogue" : "templates"));
        return nullptr;
    }
    GameObjectPool* pool = GameObjectPool::Instance();
    if (!pool) return nullptr;
    engine::GameObject* tplObj = tpl->second.Get();
    engine::GameObject* go =
        pool->CreateObject(tplObj->name(), tplObj, {kHiddenX, 0, 0}, engine::Quaternion::Identity(), transform());
    DW_ChipItem* chip = go ? go->GetComponent<DW_ChipItem>() : nullptr;
    if (!chip && go) chip = go->AddComponent<DW_ChipItem>();
    if (!chip) return nullptr;
    chip->chipDetails = record->second;
    // A reused copy may still carry the order it had on the wand, so it is set again each time.
    chip->SetThisSortingOrder(kHiddenSortingOrder);
    return chip;
}
