// The one save record. Every field is stored, in this order, under the
// preferences key "data".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JsonBinding.h"
#include "engine/data/OrderedMap.h"
#include "frame/LToolStatesEnum.h"
#include "frame/LToolsEnum.h"
#include "locations/den_kitchen/CookFood.h"

struct WandSaveData {
    std::vector<std::string> chipNames;
    PP_JSON_FIELDS(WandSaveData, chipNames)
};

struct MyDataInfo {
    int dataVersion = 0;
    std::optional<std::string> storeVersion_ios;
    bool firstInGame = false;
    int OpenGameTimes = 0;
    int GetInRoom = 0;
    int isUnlockIndex = 0;
    // Absent until a record is made or read with one.
    std::optional<engine::OrderedMap<LToolsEnum, LToolStatesEnum>> LToolItemInfos;
    bool unlockEhHoleDoor = false;
    std::vector<WandSaveData> createdWand;
    bool unlockULRuneDoor = false;
    bool wentUndergroundLab = false;
    std::vector<std::string> unlockCharaM;
    bool unlockDDWall = false;
    CookFood::FoodType justCookedFood = CookFood::FoodType::none;
    bool isUnlockDragon1 = false;
    bool isUnlockDragon2 = false;
    bool watchedOPAnim = false;
    bool watchedULAnim = false;
    bool qingseLight = false;
    bool hongLight = false;
    bool huangLight = false;
    bool CYDLlight = false;
    bool CYDRlight = false;
    int PlayCount = 0;
    int isOne = 0;
    int JLD_DY = 0;
    int NOADS = 0;

    PP_JSON_FIELDS(MyDataInfo, dataVersion, storeVersion_ios, firstInGame, OpenGameTimes, GetInRoom, isUnlockIndex,
                   LToolItemInfos, unlockEhHoleDoor, createdWand, unlockULRuneDoor, wentUndergroundLab, unlockCharaM,
                   unlockDDWall, justCookedFood, isUnlockDragon1, isUnlockDragon2, watchedOPAnim, watchedULAnim,
                   qingseLight, hongLight, huangLight, CYDLlight, CYDRlight, PlayCount, isOne, JLD_DY, NOADS)

    // A record as the first launch makes it: version "0.0.1", first in game,
    // every quest item ToUse, no wands.
    static MyDataInfo NewRecord();
    // The state of a quest item (ToUse when the map lacks it).
    LToolStatesEnum& State(LToolsEnum tool);
};
