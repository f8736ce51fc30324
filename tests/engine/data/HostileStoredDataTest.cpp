// Stored files written by an attacker or a failing disk: the game still starts, on a fresh store,
// with the bad file kept aside; a failed write loses nothing already saved.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/Preferences.h"
#include "engine/data/UrlGate.h"
#include "engine/log/Log.h"
#include "tests/support/LogLines.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::LogSink;
using engine::Preferences;

// Binary mode and stream-buffer iterators keep every byte, whitespace included, so two reads can
// be compared exactly. A file that can't be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Deep(3) is "[[[]]]": the brackets balance, so depth is the only unusual thing about the text.
std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class HostileStoredData : public ::testing::Test {
protected:
    // Leaves an empty folder and only a name for the preferences file; each test decides what, if
    // anything, lies at that path.
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("pp_hostile_store_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.json";
        LogSink::Get().Clear();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload doesn't throw, so a failed clean-up can't end TearDown before
        // the line below it.
        fs::remove_all(dir_, ec);
        Preferences::Install(nullptr);
    }
    fs::path dir_, file_;
};

TEST_F(HostileStoredData, AnUnusablePreferencesFileIsMovedAsideAndStartUpSucceedsTwice) {
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ, used by the FIFO case, needs a void function. If it
        // fails there, it leaves the lambda and not the test.
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"nested 47k deep", [](const fs::path& f) { std::ofstream(f) << Deep(47000); }, "nested deeper than the 256-level cap"},
        {"deep inside an entry", [](const fs::path& f) {
             // Here the arrays start below three enclosing objects, where a string value is
             // expected, so the outer shape of the file is right and only the value is too deep.
             std::ofstream(f) << R"({"version":1,"entries":{"data":{"type":"string","value":)" + Deep(47000) + "}}}";
         }, "nested deeper than the 256-level cap"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "cannot be read"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); }, "cannot be read"},
    };
    for (const auto& c : cases) {
        // Clears the file and the copy set aside by the case before, so a ".corrupt" name in the
        // log belongs to this case.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        LogSink::Get().Clear();
        c.make(file_);
        auto first = Preferences::OpenFile(file_);
        EXPECT_TRUE(HasLogLine(LogLevel::Error, c.reason)) << c.name;
        EXPECT_TRUE(HasLogLine(LogLevel::Error, "prefs.json.corrupt")) << c.name;
        // No Save call follows and this store is still alive at the second open, so the value must
        // be in the file once the setter returns.
        first->SetInt("fresh", 1);
        // The next start-up reads the fresh file.
        LogSink::Get().Clear();
        EXPECT_EQ(Preferences::OpenFile(file_)->GetInt("fresh"), 1) << c.name;
        EXPECT_FALSE(HasLogLine(LogLevel::Error, "Preferences file")) << c.name;
    }
}

TEST_F(HostileStoredData, OutOfRangeNumbersAreMalformedEntries) {
    // 1e20 and 4294967296 exceed the int maximum of 2147483647, 1e39 exceeds the float maximum of
    // about 3.4e38, and 2.5 isn't whole. That makes four bad entries, and the good one beside them
    // must still be read.
    std::ofstream(file_) << R"({"version":1,"entries":{"a":{"type":"int","value":1e20},"b":{"type":"int","value":4294967296},)"
                            R"("c":{"type":"float","value":1e39},"d":{"type":"int","value":2.5},"ok":{"type":"int","value":7}}})";
    auto p = Preferences::OpenFile(file_);
    EXPECT_EQ(p->GetInt("ok"), 7);
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(p->HasKey(key)) << key;
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "has 4 malformed entries"));
}

TEST_F(HostileStoredData, AFailedSaveLogsTheReasonKeepsTheFileAndTheNextSaveRetries) {
    auto p = Preferences::OpenFile(file_);
    p->SetString("data", "saved");
    // Taken after the first successful save, as the content that the failed save must leave in
    // place.
    const std::string before = ReadAll(file_);
    // The write lands on a full disk.
    fs::create_symlink("/dev/full", dir_ / "prefs.json.tmp");
    LogSink::Get().Clear();
    // The setter saves through the temporary name, which now leads to a device that refuses writes
    // with "no space", while prefs.json itself is not opened for writing.
    p->SetString("data", "lost?");
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "Preferences: changes not saved (Cannot write")) << LogSink::Get().Lines().size();
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "No space left on device"));
    // Adds one for each error line. The two fragments above must therefore come from a single
    // message, not from two reports of the same failure.
    int errors = 0;
    for (const auto& l : LogSink::Get().Lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ReadAll(file_), before);
    // The failed write removed its temporary file; the next save goes through with the newest value.
    EXPECT_TRUE(p->Save());
    // The value was last set before the failed save, so finding it here shows that the store kept
    // it in memory and Save wrote it without another setter call.
    EXPECT_EQ(Preferences::OpenFile(file_)->GetString("data"), "lost?");
}

TEST(HostileLinks, StoreLinksNameOnePackage) {
    struct Case {
        const char* url;
        bool allowed;
        const char* reason;
    };
    // A second id counts even when it has no value, and "%69d" counts because "%69" decodes to
    // "i". An encoded "id=" inside the value of referrer is just data and passes. Text after "#"
    // isn't taken as a second parameter but makes the package name invalid.
    const Case cases[] = {
        {"market://details?id=com.example.app&id=com.other.app", false, "store link names more than one package"},
        {"market://details?id=com.example.app&%69d=com.other.app", false, "store link names more than one package"},
        {"market://details?id=com.example.app&referrer=x&id=", false, "store link names more than one package"},
        {"market://details?id=com.example.app&referrer=id%3Dx", true, ""},
        {"market://details?id=com.example.app&showAllReviews=true", true, ""},
        {"market://details?id=com.example.app#id=com.other.app", false, "invalid package name"},
    };
    engine::UrlGate::Reset();
    for (const auto& c : cases) {
        auto verdict = engine::UrlGate::Get().Check(c.url);
        EXPECT_EQ(verdict.allowed, c.allowed) << c.url;
        EXPECT_EQ(verdict.reason, c.reason) << c.url;
    }
}

}  // namespace
