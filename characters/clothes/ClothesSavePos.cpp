/*
 * Loads the garment table on demand, looks outfits up in it and writes it out as JSON. All of this
 * shares dataInfo: DataInfo fills it when it is empty, and ToSavePos adds records to it that
 * CreateJson can then store.
 */
#include "characters/clothes/ClothesSavePos.h"

#include "engine/asset/Asset.h"
#include "engine/asset/Resources.h"
#include "engine/data/AppPaths.h"
#include "engine/data/Files.h"

SerClothesData* ClothesSavePos::DataInfo() {
    if (!dataInfo) ReadJson();
    // The pointer leads into dataInfo, so record pointers obtained through it must not be kept
    // across a CreateJson call that replaces the table.
    return dataInfo ? &*dataInfo : nullptr;
}

void ClothesSavePos::ReadJson() {
    // The cast gives null both for a missing asset and for one that is not text, so both end in
    // the same error line.
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(engine::Resources::Get().LoadAsset(kTablePath, "text"));
    if (!text) {
        engine::LogError(kMissingTable);
        return;
    }
    SerClothesData read;
    if (ClothesTable::Read(text->text, read)) dataInfo = std::move(read);
}

const ClothesData* ClothesSavePos::Outfit(const std::string& clothesName) {
    SerClothesData* table = DataInfo();
    if (!table) return nullptr;
    const ClothesData* data = table->AllClothesData.Find(clothesName);
    if (!data) engine::LogError("ClothesData 里没有衣服: " + clothesName);
    return data;
}

std::string ClothesSavePos::ClothesPath() { return engine::AppPaths::Get().DataPath() + "/Resources/"; }

bool ClothesSavePos::CreateJson(const SerClothesData* info) {
    // The copy takes effect before the write, so the new table stays in memory even when writing
    // the file fails.
    if (info) dataInfo = *info;
    else DataInfo();
    if (!dataInfo) return false;
    const std::string file = ClothesPath() + "ClothesData.json";
    if (!engine::File::WriteAllText(file, engine::ToJson(*dataInfo))) {
        engine::LogError("ClothesData: could not write " + file);
        return false;
    }
    return true;
}
