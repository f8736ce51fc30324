// Resource paths the play core names, kept as constants beside the code that
// loads them; `validate` checks the bundled world holds every one.
#pragma once

#include <vector>

#include "engine/asset/NamedResources.h"

namespace PlayResources {

// Each constant here also has an entry in All(). A name added without one still compiles, but a
// check that walks the list would not notice it.
inline constexpr const char* FloorClothes = "FloorClothes";
inline constexpr const char* ClothesAtlas = "yifu/clothes";
inline constexpr const char* BanshiCanvas = "Banshi/RenBanshiCanvas";
inline constexpr const char* Smoke_Food = "Effect/Smoke_Food";
inline constexpr const char* Smoke_UI = "Effect/Smoke_UI";
inline constexpr const char* ChangeClothes = "Effect/ChangeClothes";
inline constexpr const char* ShowSpecial = "Effect/ShowSpecial";
inline constexpr const char* HotSmoke = "Effect/HotSmoke";
// The underscore at the end is part of the listed name.
inline constexpr const char* StarColor = "Effect/StarColor_";
inline constexpr const char* Smoke_Chara = "Effect/Smoke_Chara";
inline constexpr const char* Smoke_HuaZhuang = "Effect/Smoke_HuaZhuang";
inline constexpr const char* UnlockStar = "Effect/unlockStar";

// Pairs each name with its kind: ClothesAtlas is an "atlas", the others are a "template". The
// static list is built on the first call and then shared, so the returned reference stays valid
// between calls.
inline const std::vector<engine::NamedResource>& All() {
    static const std::vector<engine::NamedResource> list = {
        {FloorClothes, "template"}, {ClothesAtlas, "atlas"},       {BanshiCanvas, "template"},
        {Smoke_Food, "template"},   {Smoke_UI, "template"},        {ChangeClothes, "template"},
        {ShowSpecial, "template"},  {HotSmoke, "template"},        {StarColor, "template"},
        {Smoke_Chara, "template"},  {Smoke_HuaZhuang, "template"}, {UnlockStar, "template"},
    };
    return list;
}

}  // namespace PlayResources
