// The garment table: for every outfit the sprite and offset of each of the
// seven clothes parts, and whether it is a dress. Read row by row so that one
// malformed outfit is skipped without losing the others.
#pragma once

#include <string>
#include <string_view>

#include "characters/BodyEnum.h"
#include "engine/data/Enum.h"
#include "engine/data/JsonBinding.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Math.h"

// A dress keeps a character's legs still.
PP_ENUM(clothesType, normal, dress);

struct ClothesPiece {
    // Empty: the outfit shows nothing on that part.
    std::string sprName;
    engine::Vector2 clothesPos;
    PP_JSON_FIELDS(ClothesPiece, sprName, clothesPos)
};

struct ClothesData {
    engine::OrderedMap<BodyEnum, ClothesPiece> clothesPosDic;
    ::clothesType clothesType = ::clothesType::normal;
    PP_JSON_FIELDS(ClothesData, clothesPosDic, clothesType)
};

struct SerClothesData {
    engine::OrderedMap<std::string, ClothesData> AllClothesData;
    PP_JSON_FIELDS(SerClothesData, AllClothesData)
};

namespace ClothesTable {

// Texts above this size are refused whole.
inline constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

// Reads the table's text. Invalid text or a root without the outfit object
// logs one line and returns false; an outfit row that is not a well-formed
// record (a part that is no clothes part, a piece without a text sprite name
// or numeric x and y, a kind that is neither 0 nor 1) logs one line naming it
// and is left out.
bool Read(std::string_view text, SerClothesData& out);

// The outfit's name from a part sprite's name: up to the first '_'.
std::string OutfitName(std::string_view spriteName);

}  // namespace ClothesTable
