// Owner of the save record: read from the preferences on first access,
// written by CreateJson.
#pragma once

#include <memory>

#include "frame/MonoSingleton.h"
#include "frame/MyDataInfo.h"

class SaveReadInfo : public MonoSingleton<SaveReadInfo> {
public:
    static constexpr const char* kKey = "data";
    // Where a stored text that does not parse is kept.
    static constexpr const char* kBadKey = "data.bad";

    void Init() override;
    void OnDisable() override;

    // The in-memory record; read on first access. Callers change it directly.
    MyDataInfo* DataInfo();
    // Replaces the in-memory record when one is given, reads the stored one
    // when nothing is in memory, then stores the in-memory record.
    void CreateJson(const MyDataInfo* info = nullptr);
    void ReadJson();

private:
    std::unique_ptr<MyDataInfo> dataInfo_;
};
