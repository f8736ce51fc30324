#include "frame/SaveReadInfo.h"

#include "engine/data/Data.h"

namespace {

// Quest items the stored map lacks are added as ToUse; the rest stay as read.
void Repair(MyDataInfo& d) {
    if (!d.LToolItemInfos) d.LToolItemInfos.emplace();
    for (LToolsEnum t : engine::EnumValues<LToolsEnum>())
        if (!d.LToolItemInfos->Contains(t)) d.LToolItemInfos->Set(t, LToolStatesEnum::ToUse);
}

}  // namespace

void SaveReadInfo::Init() {
    if (!gameObject()->parent()) engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void SaveReadInfo::OnDisable() {
    if (dataInfo_) CreateJson();
}

MyDataInfo* SaveReadInfo::DataInfo() {
    if (!dataInfo_) ReadJson();
    return dataInfo_.get();
}

void SaveReadInfo::CreateJson(const MyDataInfo* info) {
    // Replace first, so the read below never runs for a given record.
    if (info) dataInfo_ = std::make_unique<MyDataInfo>(*info);
    if (!dataInfo_) ReadJson();
    engine::Preferences::Get().SetString(kKey, engine::ToJson(*dataInfo_));
}

void SaveReadInfo::ReadJson() {
    auto& prefs = engine::Preferences::Get();
    if (!prefs.HasKey(kKey)) {
        MyDataInfo fresh = MyDataInfo::NewRecord();
        CreateJson(&fresh);
    }
    std::string text = prefs.GetString(kKey);
    auto record = std::make_unique<MyDataInfo>();
    if (!engine::FromJson(text, *record, engine::JsonReadPolicy::Serializer, kKey)) {
        // Keep what cannot be read; start on a new record, stored by the next write.
        engine::LogError("SaveReadInfo: the stored record does not parse; kept under \"data.bad\"");
        prefs.SetString(kBadKey, text);
        *record = MyDataInfo::NewRecord();
    }
    Repair(*record);
    dataInfo_ = std::move(record);
}
