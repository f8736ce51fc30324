/*
 * Runs the file and folder helpers against a real temporary directory that each test gets fresh.
 * Results are checked through the helpers and, where leftovers matter, directly through
 * std::filesystem. Failed reads and refused deletes are expected to give an empty or false result
 * plus an error in the shared log sink, which is why the sink is cleared before the calls under
 * test.
 */
#include "engine/data/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/data/Binary.h"
#include "engine/log/Log.h"
#include "tests/support/LogLines.h"

namespace {

namespace fs = std::filesystem;
using engine::Bytes;
using engine::Directory;
using engine::File;
using engine::LogLevel;
using engine::LogSink;

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "pp-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        LogSink::Get().Clear();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string At(const std::string& rel) const { return (dir_ / rel).string(); }
    fs::path dir_;
};

TEST_F(DataFiles, WriteReadAndDeleteRoundTrip) {
    std::string path = At("promos/data.dat");
    EXPECT_FALSE(File::Exists(path));
    // The promos folder does not exist yet, so the write has to create it. The zero byte and 255
    // show that the content is treated as raw bytes.
    ASSERT_TRUE(File::WriteAllBytes(path, Bytes{1, 0, 255, 7}));
    EXPECT_TRUE(File::Exists(path));
    EXPECT_TRUE(Directory::Exists(At("promos")));
    EXPECT_EQ(File::ReadAllBytes(path), (Bytes{1, 0, 255, 7}));

    ASSERT_TRUE(File::WriteAllText(At("a.txt"), "h\xC3\xA9llo"));
    EXPECT_EQ(File::ReadAllText(At("a.txt")), "h\xC3\xA9llo");

    EXPECT_TRUE(File::Delete(path));
    EXPECT_FALSE(File::Exists(path));
    EXPECT_TRUE(File::Delete(path)) << "deleting a missing file is no error";
    EXPECT_TRUE(LogSink::Get().Lines().empty());
}

TEST_F(DataFiles, ShorterWriteLeavesNoStaleTail) {
    std::string path = At("index.dat");
    ASSERT_TRUE(File::WriteAllBytes(path, Bytes(100, 0xAB)));
    // Replaces 100 bytes with 3, so the old tail must be gone, and no file with the .tmp suffix
    // may remain beside the result.
    ASSERT_TRUE(File::WriteAllBytes(path, Bytes{1, 2, 3}));
    EXPECT_EQ(File::ReadAllBytes(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(fs::file_size(path), 3u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(DataFiles, FailedReadsLogAndReturnEmpty) {
    ASSERT_TRUE(File::WriteAllText(At("big.txt"), std::string(64, 'x')));
    ASSERT_TRUE(Directory::CreateDirectory(At("sub")));
    struct Case {
        std::string path;
        std::size_t cap;
        const char* log;
    } cases[] = {
        {At("missing.txt"), 1024, "no file"},
        {At("big.txt"), 63, "larger than 63 bytes"},
        {At("sub"), 1024, "ReadAllText"},
    };
    for (const auto& c : cases) {
        LogSink::Get().Clear();
        EXPECT_EQ(File::ReadAllText(c.path, c.cap), "") << c.path;
        ASSERT_EQ(LogSink::Get().Lines().size(), 1u) << c.path;
        EXPECT_TRUE(HasLogLine(LogLevel::Error, c.log)) << LogSink::Get().Lines()[0].text;
    }
    EXPECT_EQ(File::ReadAllText(At("big.txt"), 64).size(), 64u) << "a file exactly at the cap is read";
    EXPECT_TRUE(File::ReadAllBytes(At("missing.txt")).empty());
}

TEST_F(DataFiles, DeleteRefusesAFolder) {
    // One call makes both levels, so keep is not empty and its child shows whether the refused
    // delete touched anything.
    ASSERT_TRUE(Directory::CreateDirectory(At("keep/inner")));
    EXPECT_FALSE(File::Delete(At("keep")));
    EXPECT_TRUE(Directory::Exists(At("keep/inner")));
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "is a folder"));
}

TEST_F(DataFiles, GetFilesListsMatchingDirectChildrenSortedByName) {
    for (const char* name : {"b.xml", "a.xml", "c.txt", "Z.xml", ".hidden.xml"})
        ASSERT_TRUE(File::WriteAllText(At(std::string("lists/") + name), "<x/>"));
    // Neither this file nor the next folder may be listed: d.xml lies one level too deep, and
    // folder.xml matches the pattern but is a folder.
    ASSERT_TRUE(File::WriteAllText(At("lists/deeper/d.xml"), "<x/>"));
    ASSERT_TRUE(Directory::CreateDirectory(At("lists/folder.xml")));

    std::string dir = At("lists");
    // Order follows byte values, so upper-case Z (0x5A) comes before a (0x61). The dot file is
    // left out although its name ends in .xml.
    EXPECT_EQ(Directory::GetFiles(dir, "*.xml"),
              (std::vector<std::string>{dir + "/Z.xml", dir + "/a.xml", dir + "/b.xml"}));
    EXPECT_EQ(Directory::GetFiles(dir, "?.txt"), (std::vector<std::string>{dir + "/c.txt"}));
    // Without a pattern the three visible .xml files and c.txt are returned; the hidden file and
    // both folders stay out.
    EXPECT_EQ(Directory::GetFiles(dir).size(), 4u);
    EXPECT_TRUE(Directory::GetFiles(At("nowhere"), "*.xml").empty());
}

}  // namespace
