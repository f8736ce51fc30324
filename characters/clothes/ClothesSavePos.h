// Owner of the garment table for the whole run. The table is read at the
// first access and kept; while it could not be read, every access tries again.
// The writer is for the table's authors only; the game never writes it.
#pragma once

#include <optional>
#include <string>

#include "characters/clothes/ClothesData.h"
#include "frame/MonoSingleton.h"

class ClothesSavePos : public MonoSingleton<ClothesSavePos> {
public:
    static constexpr const char* kTablePath = "ClothesData";
    static constexpr const char* kMissingTable = "Resources里没有ClothesData衣服位置数据，序列化一个，放到Resources里";

    std::optional<SerClothesData> dataInfo;

    // The table, or none while it cannot be read.
    SerClothesData* DataInfo();
    void ReadJson();
    // The outfit's record; none (with an error line) when the table lacks it.
    const ClothesData* Outfit(const std::string& clothesName);

    // The application's data folder followed by "/Resources/".
    static std::string ClothesPath();
    // Replaces the table with `info` when given (else reads it if unread) and
    // writes it to ClothesPath() + "ClothesData.json"; false when nothing was written.
    bool CreateJson(const SerClothesData* info = nullptr);
};
