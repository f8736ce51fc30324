/*
 * Builds the first save record and gives access to item states, filling in whatever the optional
 * map lacks.
 */
#include "frame/MyDataInfo.h"

MyDataInfo MyDataInfo::NewRecord() {
    MyDataInfo d;
    d.storeVersion_ios = "0.0.1";
    d.firstInGame = true;
    d.LToolItemInfos.emplace();
    for (LToolsEnum t : engine::EnumValues<LToolsEnum>()) d.LToolItemInfos->Set(t, LToolStatesEnum::ToUse);
    d.createdWand.clear();
    return d;
}

// Returns a reference into the map, so assigning to it changes the record.
LToolStatesEnum& MyDataInfo::State(LToolsEnum tool) {
    if (!LToolItemInfos) LToolItemInfos.emplace();
    if (!LToolItemInfos->Contains(tool)) LToolItemInfos->Set(tool, LToolStatesEnum::ToUse);
    return *LToolItemInfos->Find(tool);
}
