/*
 * Checks how the game's save record moves between memory and the preferences entry named data. The
 * first access through SaveReadInfo reads that entry, or starts a new record when it is absent or
 * unreadable. Later changes stay in memory until CreateJson writes the whole record as text. Most
 * tests compare the stored text itself, so member order, number forms and nulls count as part of
 * the format. The last test uses a real file to check that a failed write keeps the earlier
 * record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "frame/SaveReadInfo.h"
#include "tests/support/TestPaths.h"

namespace {

// All 33 tool names in the order of the enum, which is also the order in which the record writes
// its map; a different order would break the exact comparison.
const char* kTools[] = {"Patchment", "Hexagram", "DeerHorn", "Apple", "Flour", "Butter", "Spice", "Sugar", "Berries",
                        "Meat", "Crystal_Yellow", "Crystal_Green", "Crystal_Red", "Crystal_Blue", "OxHor", "Soil",
                        "HollyWater", "OldBook", "JigsawPuzzle_LD", "JigsawPuzzle_LU", "JigsawPuzzle_RD", "Crown",
                        "FlowerKey", "Seed", "CrystalKey", "Reel_Purple", "Reel_Blue", "Reel_Yellow", "ApplePie",
                        "Steak", "DeerHorn1", "Crystal_05", "Crystal_06"};

// Builds the text that a new record must give, character for character. Each tool starts in state
// 1, which is ToUse.
std::string NewRecordText() {
    std::string map;
    // The comma goes before an entry, and only when the map already has one, so none is left at
    // either end.
    for (const char* t : kTools) map += std::string(map.empty() ? "" : ",") + "\"" + t + "\":1";
    return std::string(R"({"dataVersion":0,"storeVersion_ios":"0.0.1","firstInGame":true,"OpenGameTimes":0,)") +
           R"("GetInRoom":0,"isUnlockIndex":0,"LToolItemInfos":{)" + map +
           R"(},"unlockEhHoleDoor":false,"createdWand":[],"unlockULRuneDoor":false,"wentUndergroundLab":false,)" +
           R"("unlockCharaM":[],"unlockDDWall":false,"justCookedFood":0,"isUnlockDragon1":false,)" +
           R"("isUnlockDragon2":false,"watchedOPAnim":false,"watchedULAnim":false,"qingseLight":false,)" +
           R"("hongLight":false,"huangLight":false,"CYDLlight":false,"CYDRlight":false,"PlayCount":0,"isOne":0,)" +
           R"("JLD_DY":0,"NOADS":0})";
}

class SaveRecordTest : public ::testing::Test {
protected:
    // Starts from empty preferences, so the first access finds no stored record.
    void SetUp() override { engine::Preferences::Install(nullptr); }
    engine::Engine engine;
    engine::Preferences& prefs() { return engine::Preferences::Get(); }
};

}  // namespace

TEST_F(SaveRecordTest, FirstAccessStoresTheNewRecordTextExactly) {
    // With nothing stored, this call both creates the record and writes it at once, which is why
    // the raw text can be checked without CreateJson.
    MyDataInfo* d = SaveReadInfo::Instance()->DataInfo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(prefs().RawText("data"), NewRecordText());
    EXPECT_TRUE(d->firstInGame);
    EXPECT_EQ(d->storeVersion_ios.value_or(""), "0.0.1");
    ASSERT_TRUE(d->LToolItemInfos);
    EXPECT_EQ(d->LToolItemInfos->Size(), 33u);
    for (auto& [tool, state] : *d->LToolItemInfos) EXPECT_EQ(state, LToolStatesEnum::ToUse);
    EXPECT_EQ(SaveReadInfo::Instance()->gameObject()->scene(), engine.persistentScene());
}

TEST_F(SaveRecordTest, InMemoryChangesWaitForTheNextWrite) {
    MyDataInfo* d = SaveReadInfo::Instance()->DataInfo();
    d->PlayCount = 3;
    EXPECT_NE(prefs().RawText("data").find("\"PlayCount\":0"), std::string::npos);
    // State gives access to the map entry itself, so assigning to it changes the record in memory.
    // WasUsed is written as 3.
    d->State(LToolsEnum::Apple) = LToolStatesEnum::WasUsed;
    SaveReadInfo::Instance()->CreateJson();
    std::string text = prefs().RawText("data");
    EXPECT_NE(text.find("\"PlayCount\":3"), std::string::npos);
    EXPECT_NE(text.find("\"Apple\":3"), std::string::npos);
}

TEST_F(SaveRecordTest, ReadIgnoresUnknownMembersKeepsDefaultsAndRepairsTheQuestMap) {
    // Mixes an unknown member, an unknown tool, a null list and many absent members in one stored
    // record.
    prefs().SetString("data", R"({"dataVersion":2,"extra":{"a":1},"LToolItemInfos":{"Apple":3,"Steak":2,"Nope":1},"unlockCharaM":null,"GetInRoom":2})");
    MyDataInfo* d = SaveReadInfo::Instance()->DataInfo();
    EXPECT_EQ(d->dataVersion, 2);
    EXPECT_EQ(d->GetInRoom, 2);
    // A record made by NewRecord has this flag set, but one being read starts from the plain
    // constructor, where it is false. An old player is thus not taken for a new one.
    EXPECT_FALSE(d->firstInGame) << "a missing member keeps the freshly constructed value";
    EXPECT_FALSE(d->storeVersion_ios.has_value());
    ASSERT_TRUE(d->LToolItemInfos);
    // The stored map named only two known tools: the other 31 are added as ToUse, and the unknown
    // Nope is left out.
    EXPECT_EQ(d->LToolItemInfos->Size(), 33u);
    EXPECT_EQ(d->State(LToolsEnum::Apple), LToolStatesEnum::WasUsed);
    EXPECT_EQ(d->State(LToolsEnum::Steak), LToolStatesEnum::IsUsing);
    EXPECT_EQ(d->State(LToolsEnum::Crown), LToolStatesEnum::ToUse);
    EXPECT_TRUE(d->unlockCharaM.empty());
    SaveReadInfo::Instance()->CreateJson();
    std::string text = prefs().RawText("data");
    EXPECT_EQ(text.find("extra"), std::string::npos) << "unknown members are dropped at the next write";
    // rfind with position 0 can match only at the start, so this checks the beginning of the text.
    // The absent store version comes back as null instead of being omitted.
    EXPECT_EQ(text.rfind(R"({"dataVersion":2,"storeVersion_ios":null,"firstInGame":false,)", 0), 0u) << text;
}

TEST_F(SaveRecordTest, ANewRecordRoundTripsByteForByte) {
    prefs().SetString("data", NewRecordText());
    // The stored text has to be read into memory and written again here; an equal result shows
    // that no member is lost, reordered or reformatted.
    SaveReadInfo::Instance()->CreateJson();
    EXPECT_EQ(prefs().RawText("data"), NewRecordText());
}

TEST_F(SaveRecordTest, GarbageIsKeptAsideAndTheGameStartsOnANewRecord) {
    prefs().SetString("data", "{not json");
    MyDataInfo* d = SaveReadInfo::Instance()->DataInfo();
    EXPECT_TRUE(d->firstInGame);
    // The unreadable text is copied unchanged under a second key, so the next write to data cannot
    // destroy the only copy.
    EXPECT_EQ(prefs().RawText("data.bad"), "{not json");
    EXPECT_EQ(prefs().RawText("data"), "{not json") << "the new record waits for the next write";
    SaveReadInfo::Instance()->CreateJson();
    EXPECT_EQ(prefs().RawText("data"), NewRecordText());
}

TEST_F(SaveRecordTest, CreateJsonWithARecordReplacesTheOneInMemory) {
    MyDataInfo given = MyDataInfo::NewRecord();
    given.watchedOPAnim = true;
    // With a pointer the given record becomes the current one and is stored in the same call;
    // without one, the record in memory is written.
    SaveReadInfo::Instance()->CreateJson(&given);
    EXPECT_TRUE(SaveReadInfo::Instance()->DataInfo()->watchedOPAnim);
    EXPECT_NE(prefs().RawText("data").find("\"watchedOPAnim\":true"), std::string::npos);
}

TEST_F(SaveRecordTest, AnInterruptedWriteLeavesThePreviousRecordReadable) {
    namespace fs = std::filesystem;
    fs::path dir = UniqueTestPath("pp_save_kill_");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "prefs.json";
    // File-backed preferences replace the in-memory ones, so CreateJson now ends in a write to
    // this file.
    engine::Preferences::Install(engine::Preferences::OpenFile(file));
    SaveReadInfo::Instance()->DataInfo()->PlayCount = 5;
    SaveReadInfo::Instance()->CreateJson();
    std::string before = engine::Preferences::Get().RawText("data");
    // The temporary file cannot be made: the write fails before the rename.
    fs::create_directory(dir / "prefs.json.tmp");
    SaveReadInfo::Instance()->DataInfo()->PlayCount = 9;
    // A directory sits where the temporary file should go, so this write fails. It must leave
    // prefs.json as it was, with a PlayCount of 5.
    SaveReadInfo::Instance()->CreateJson();
    // Opened anew because the installed preferences may already hold the 9 in memory; only a fresh
    // reader shows what is on disk.
    auto reopened = engine::Preferences::OpenFile(file);
    EXPECT_EQ(reopened->RawText("data"), before);
    fs::remove(dir / "prefs.json.tmp");
    // A torn temporary file left by a crash is never read.
    std::ofstream(dir / "prefs.json.tmp") << "{\"data\":";
    auto again = engine::Preferences::OpenFile(file);
    EXPECT_EQ(again->RawText("data"), before);
    // The file-backed preferences are let go before their directory is deleted.
    engine::Preferences::Install(nullptr);
    fs::remove_all(dir);
}
