/*
 * Exercises a typed key-value store, first in memory and then backed by a JSON file in a temporary
 * folder made for each test. The file tests write through one store and reopen the same path with
 * another, so they check what reached the disk and not what is in memory. The damage tests plant
 * raw bytes first, then look at the copy kept aside, the error log and whether the store still
 * accepts writes. Log, trace, paths and the installed store are shared by the process, so the
 * fixture clears or resets them around each test.
 */
#include "engine/data/Preferences.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/AppPaths.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::LogSink;
using engine::Preferences;
using engine::Trace;

// Binary mode keeps the bytes unchanged, so comparisons are exact. A file that cannot be opened
// reads as an empty string, so check that it exists first where empty content is a valid result.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before the
// next OpenFile reads it.
void WriteRaw(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool HasLine(LogLevel level, std::string_view fragment) {
    for (const auto& l : LogSink::Get().Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

class DataPreferences : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string;
        // afterwards templ holds the real folder name.
        std::string templ = (fs::temp_directory_path() / "pp-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        file_ = dir_ / "prefs.json";
        LogSink::Get().Clear();
        Trace::Get().Clear();
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        // An installed store outlives the fixture, so it is dropped here; otherwise the next test
        // would see its keys and its path in the deleted folder.
        Preferences::Install(nullptr);
        engine::AppPaths::Reset();
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(DataPreferences, TypedValuesWithDefaults) {
    Preferences p;
    EXPECT_FALSE(p.HasKey("n"));
    EXPECT_EQ(p.GetInt("n", 7), 7);
    EXPECT_EQ(p.GetString("s", "dflt"), "dflt");
    EXPECT_EQ(p.GetFloat("f", 0.5f), 0.5f);

    p.SetInt("n", 3);
    p.SetString("s", "text");
    p.SetFloat("f", 0.1f);
    EXPECT_EQ(p.GetInt("n"), 3);
    EXPECT_EQ(p.GetString("s"), "text");
    EXPECT_EQ(p.GetFloat("f"), 0.1f);
    // A getter of another type sees no value.
    EXPECT_TRUE(p.HasKey("n"));
    EXPECT_EQ(p.GetString("n", "none"), "none");
    EXPECT_EQ(p.GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(p.GetInt("s", -1), -1);

    // Setting another type replaces the entry: the int 3 is gone, so GetInt falls back to -2.
    // RawText ignores the type and gives f in its short decimal form, 0.1.
    p.SetString("n", "now a string");
    EXPECT_EQ(p.GetInt("n", -2), -2);
    EXPECT_EQ(p.RawText("n"), "now a string");
    EXPECT_EQ(p.RawText("f"), "0.1");
    EXPECT_EQ(p.RawText("missing"), "");

    p.DeleteKey("n");
    EXPECT_FALSE(p.HasKey("n"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("s"));
    EXPECT_FALSE(p.HasKey("f"));
    EXPECT_TRUE(p.Save());
}

TEST_F(DataPreferences, EveryChangeIsTraced) {
    Preferences p;
    p.SetString("data", "{}");
    p.SetInt("privacyshowed", 1);
    p.SetFloat("volume", 0.1f);
    p.DeleteKey("data");
    p.DeleteAll();
    // Five calls give five records in call order. DeleteAll counts as one, however many keys are
    // left, and a delete carries a null value.
    auto records = Trace::Get().OfKind("pref");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0]["key"], "data");
    EXPECT_EQ(records[0]["value"], "{}");
    EXPECT_EQ(records[1]["key"], "privacyshowed");
    EXPECT_EQ(records[1]["value"], 1);
    // Compares the printed form, because 0.1f widened to double would print as
    // 0.10000000149011612.
    EXPECT_EQ(records[2]["value"].dump(), "0.1");
    EXPECT_EQ(records[3]["key"], "data");
    EXPECT_TRUE(records[3]["value"].is_null());
    EXPECT_EQ(records[3]["op"], "delete");
    EXPECT_EQ(records[4]["op"], "deleteAll");
}

TEST_F(DataPreferences, NonFiniteFloatsAreRefused) {
    auto p = Preferences::OpenFile(file_);
    // A good value goes in first, so the refused NaN can be seen to leave 0.5 in place both in
    // memory and on disk. The refused infinity must not create its key at all.
    p->SetFloat("volume", 0.5f);
    p->SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    p->SetFloat("other", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(HasLine(LogLevel::Error, "non-finite float"));
    EXPECT_EQ(p->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(p->HasKey("other"));
    EXPECT_EQ(Preferences::OpenFile(file_)->GetFloat("volume"), 0.5f);
}

TEST_F(DataPreferences, FileStoreWritesThroughAndReopensTheSame) {
    const float tricky = std::bit_cast<float>(std::uint32_t{0x3f8ccccd});  // 1.1f, not exact in decimal
    {
        auto p = Preferences::OpenFile(file_);
        p->SetString("data", "{\"a\":\"\xe5\xbc\x80\\n\"}");
        p->SetInt("privacyshowed", 1);
        p->SetFloat("volume", tricky);
        p->SetInt("min", std::numeric_limits<int>::min());
        // data was set first and is set again last, yet it still leads the expected file text
        // below, because replacing keeps an entry's position.
        p->SetString("data", "{\"b\":2}");  // replaced in place
        // No Save(): each set has already reached the disk.
    }
    EXPECT_TRUE(fs::exists(file_));
    // No temporary file may remain beside the store once the writes are done.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));

    auto again = Preferences::OpenFile(file_);
    EXPECT_EQ(again->RawText("data"), "{\"b\":2}");
    EXPECT_EQ(again->GetInt("privacyshowed"), 1);
    // Comparing bits shows that the 1.1 written to the file reads back as exactly the same float,
    // which a tolerance would hide.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(again->GetFloat("volume")), 0x3f8ccccdu);
    EXPECT_EQ(again->GetInt("min"), std::numeric_limits<int>::min());
    // Fixes the whole format: version first, entries in insertion order, a type tag beside each
    // value and no white space. A change to the writer that alters any of this fails here.
    EXPECT_EQ(ReadAll(file_),
              "{\"version\":1,\"entries\":{\"data\":{\"type\":\"string\",\"value\":\"{\\\"b\\\":2}\"},"
              "\"privacyshowed\":{\"type\":\"int\",\"value\":1},\"volume\":{\"type\":\"float\",\"value\":1.1},"
              "\"min\":{\"type\":\"int\",\"value\":-2147483648}}}");

    // A delete is written through just like a set, so a fresh store no longer finds the key.
    again->DeleteKey("privacyshowed");
    EXPECT_FALSE(Preferences::OpenFile(file_)->HasKey("privacyshowed"));
    EXPECT_TRUE(LogSink::Get().Lines().empty());
}

TEST_F(DataPreferences, FileStoreCreatesMissingFolders) {
    fs::path nested = dir_ / "a" / "b" / "prefs.json";
    auto p = Preferences::OpenFile(nested);
    // Opening a path whose folders do not exist gives an empty store and no failure; by the time
    // the first set returns, a and b must exist.
    EXPECT_FALSE(p->HasKey("x"));
    p->SetInt("x", 5);
    EXPECT_EQ(Preferences::OpenFile(nested)->GetInt("x"), 5);
}

// A file that does not load is kept aside byte for byte, the store starts empty, and the next write
// does not touch the kept copy.
TEST_F(DataPreferences, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Each case fails at a different point: JSON cut off inside a string, no content, bytes that
    // are not UTF-8, an array at the top, a version other than 1, and entries that are not an
    // object.
    const std::string cases[] = {
        "{\"version\":1,\"entries\":{\"data\":{\"type\":\"string\",\"val",  // torn write
        "",
        "\xff\xfe garbage",
        "[1,2,3]",
        "{\"version\":2,\"entries\":{}}",
        "{\"version\":1,\"entries\":[]}",
    };
    for (const auto& bytes : cases) {
        LogSink::Get().Clear();
        // The folder is wiped for each case so that the name prefs.json.corrupt is free. A
        // leftover copy would send the next one to a numbered name, and the comparison would read
        // the previous case's bytes.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteRaw(file_, bytes);

        auto p = Preferences::OpenFile(file_);
        EXPECT_FALSE(p->HasKey("data"));
        EXPECT_TRUE(HasLine(LogLevel::Error, "prefs.json.corrupt")) << bytes;
        // Must come before ReadAll: a missing file reads as an empty string and would pass for the
        // empty case.
        ASSERT_TRUE(fs::exists(dir_ / "prefs.json.corrupt")) << bytes;
        EXPECT_EQ(ReadAll(dir_ / "prefs.json.corrupt"), bytes);

        p->SetInt("fresh", 1);
        EXPECT_EQ(ReadAll(dir_ / "prefs.json.corrupt"), bytes);
        EXPECT_EQ(Preferences::OpenFile(file_)->GetInt("fresh"), 1);
    }
}

TEST_F(DataPreferences, ASecondCorruptFileDoesNotReplaceTheFirstCopy) {
    WriteRaw(file_, "first {");
    // Opening alone moves the bad file away, so the returned store is not needed. The next
    // WriteRaw then creates a new file at the free path.
    Preferences::OpenFile(file_);
    WriteRaw(file_, "second {");
    Preferences::OpenFile(file_);
    EXPECT_EQ(ReadAll(dir_ / "prefs.json.corrupt"), "first {");
    EXPECT_EQ(ReadAll(dir_ / "prefs.json.corrupt.1"), "second {");
}

TEST_F(DataPreferences, UnreadablePathIsMovedAsideToo) {
    // Here reading fails before there is anything to parse. The folder is moved aside as a whole,
    // which frees the path for the file that SetInt then writes.
    fs::create_directories(file_);  // a folder where the file should be
    auto p = Preferences::OpenFile(file_);
    EXPECT_TRUE(HasLine(LogLevel::Error, "cannot be read"));
    EXPECT_TRUE(fs::is_directory(dir_ / "prefs.json.corrupt"));
    p->SetInt("x", 1);
    EXPECT_EQ(Preferences::OpenFile(file_)->GetInt("x"), 1);
}

// Damage in single entries costs only those entries. 99999999999 is above the int maximum of
// 2147483647 and blob is not an accepted type, so two are dropped and counted in the log, while
// the kept copy still holds them.
TEST_F(DataPreferences, MalformedEntriesAreSkippedAndTheGoodOnesSurvive) {
    const std::string bytes =
        "{\"version\":1,\"entries\":{\"good\":{\"type\":\"int\",\"value\":4},"
        "\"huge\":{\"type\":\"int\",\"value\":99999999999},\"odd\":{\"type\":\"blob\",\"value\":1},"
        "\"name\":{\"type\":\"string\",\"value\":\"x\"}}}";
    WriteRaw(file_, bytes);
    auto p = Preferences::OpenFile(file_);
    EXPECT_EQ(p->GetInt("good"), 4);
    EXPECT_EQ(p->GetString("name"), "x");
    EXPECT_FALSE(p->HasKey("huge"));
    EXPECT_FALSE(p->HasKey("odd"));
    EXPECT_TRUE(HasLine(LogLevel::Error, "2 malformed entries"));
    EXPECT_EQ(ReadAll(dir_ / "prefs.json.corrupt"), bytes);
    // Written back at once, without waiting for a set.
    auto reopened = Preferences::OpenFile(file_);
    EXPECT_EQ(reopened->GetInt("good"), 4);
    EXPECT_EQ(reopened->GetString("name"), "x");
}

TEST_F(DataPreferences, ProcessWideStoreCanBeReplaced) {
    Preferences::Get().SetInt("k", 1);
    EXPECT_EQ(Preferences::Get().GetInt("k"), 1);
    // Installing null discards the old store with its k; the next Get returns an empty store
    // without a file.
    Preferences::Install(nullptr);
    EXPECT_FALSE(Preferences::Get().HasKey("k"));
    EXPECT_FALSE(Preferences::Get().IsFileBacked());

    // The data path has to be set before InstallFileStore, which derives the file's location from
    // it. The test does not create the persist folder itself.
    engine::AppPaths::Get().SetPersistentDataPath((dir_ / "persist").string());
    Preferences::InstallFileStore();
    EXPECT_EQ(Preferences::Get().FilePath(), dir_ / "persist" / "prefs.json");
    Preferences::Get().SetString("data", "saved");
    EXPECT_EQ(Preferences::OpenFile(dir_ / "persist" / "prefs.json")->GetString("data"), "saved");
}

}  // namespace
