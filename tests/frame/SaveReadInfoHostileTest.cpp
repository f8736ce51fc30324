// A hostile stored save record, and the game's own link gate on store links.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Data.h"
#include "frame/DontDestory.h"
#include "frame/SaveReadInfo.h"

namespace {

class HostileSaveRecord : public ::testing::Test {
protected:
    void SetUp() override { engine::Preferences::Install(nullptr); }
    // Puts fresh preferences back, so the huge record does not stay behind for later tests.
    void TearDown() override { engine::Preferences::Install(nullptr); }
    // A name before :: is looked up only among namespaces, types and templates, so this member
    // does not hide the namespace engine.
    engine::Engine engine;
};

TEST_F(HostileSaveRecord, ADeepRecordIsKeptAsideAndANewOneStarts) {
    // The brackets balance, so the text is well formed and only its 47000 levels of nesting can
    // make the reader give it up.
    const std::string deep = "{\"dataVersion\":" + std::string(47000, '[') + std::string(47000, ']') + "}";
    auto& prefs = engine::Preferences::Get();
    prefs.SetString(SaveReadInfo::kKey, deep);
    MyDataInfo* d = SaveReadInfo::Instance()->DataInfo();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->firstInGame);
    EXPECT_EQ(prefs.GetString(SaveReadInfo::kBadKey), deep);
    // The next write stores the fresh record, which reads back.
    SaveReadInfo::Instance()->CreateJson();
    MyDataInfo back;
    EXPECT_TRUE(engine::FromJson(prefs.GetString(SaveReadInfo::kKey), back));
}

TEST(HostileGameLinks, TheGameGateRefusesAStoreLinkWithASecondPackage) {
    EXPECT_FALSE(DontDestory::LinkAllowed("market://details?id=com.example.app&id=com.other.app"));
    // The second id is percent-encoded, so parameter names have to be compared after decoding. An
    // extra parameter with another name, as in the next case, is accepted.
    EXPECT_FALSE(DontDestory::LinkAllowed("market://details?id=com.example.app&%69%64=com.other.app"));
    EXPECT_TRUE(DontDestory::LinkAllowed("market://details?id=com.example.app&referrer=x"));
}

}  // namespace
