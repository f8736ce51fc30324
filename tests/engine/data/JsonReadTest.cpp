/*
 * Checks JSON reading under limits on depth and size, from text and from files, and the short
 * preview of a value. Each kind of failure must give its own JsonError and a message, and text
 * that is too deep or malformed must leave the target as it was. Many inputs are parsed or
 * previewed as both json and ordered_json, because the first sorts its keys and the second keeps
 * their order.
 */
#include "engine/data/JsonRead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::JsonError;
using nlohmann::json;
using nlohmann::ordered_json;

// Nested(2) is "[[0]]", and with the object pieces it is {"a":{"a":0}}. The 0 in the middle adds
// no level, so the depth equals the argument.
std::string Nested(int depth, std::string_view open = "[", std::string_view close = "]") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += "0";
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(DataJsonRead, DepthCapStopsTheParserAtTheCap) {
    struct Case {
        std::string text;
        JsonError error;
    };
    // The first two rows fix the limit as inclusive: 256 levels pass and 257 don't.
    const Case cases[] = {
        {Nested(engine::kMaxJsonDepth), JsonError::None},
        {Nested(engine::kMaxJsonDepth + 1), JsonError::TooDeep},
        // Far deeper than any stack would survive if a walk recursed over it.
        {Nested(200000), JsonError::TooDeep},
        {Nested(100000, "{\"a\":", "}"), JsonError::TooDeep},
        {"[1,2", JsonError::Malformed},
        {"{\"a\" 1}", JsonError::Malformed},
        {"", JsonError::Malformed},
    };
    for (const auto& c : cases) {
        // None of the inputs yields this string, so finding it afterwards proves that the failed
        // parse didn't assign or clear the target.
        json j = "untouched";
        ordered_json o = "untouched";
        auto r = engine::ParseUntrustedJson(c.text, j);
        auto ro = engine::ParseUntrustedJson(c.text, o);
        // The text is cut for the failure message because some inputs are hundreds of thousands of
        // characters long.
        EXPECT_EQ(r.error, c.error) << c.text.substr(0, 40);
        EXPECT_EQ(ro.error, c.error) << c.text.substr(0, 40);
        if (c.error != JsonError::None) {
            EXPECT_EQ(j, "untouched");
            EXPECT_EQ(o, "untouched");
            EXPECT_FALSE(r.message.empty());
        }
    }
    auto r = engine::ParseUntrustedJson(Nested(300), *std::make_unique<json>());
    EXPECT_EQ(r.message, "nested deeper than the 256-level cap");
}

TEST(DataJsonRead, SizeCapIsCheckedBeforeParsing) {
    json j;
    // The text has 9 bytes against a cap of 4 but only one level against 8, so size is the only
    // limit it can break.
    auto r = engine::ParseUntrustedJson("[1, 2, 3]", j, {.maxDepth = 8, .maxBytes = 4});
    EXPECT_EQ(r.error, JsonError::TooLarge);
    EXPECT_NE(r.message.find("4-byte cap"), std::string::npos) << r.message;
}

TEST(DataJsonRead, OrderedObjectsKeepOrderAndLastValueOfARepeatedKey) {
    ordered_json o;
    ASSERT_TRUE(engine::ParseUntrustedJson(R"({"z":1,"a":{"y":[1,{"q":2}],"b":null},"z":3,"m":"s"})", o));
    // A repeated key keeps its first place and takes its last value: z stays in front and becomes
    // 3.
    EXPECT_EQ(o.dump(), R"({"z":3,"a":{"y":[1,{"q":2}],"b":null},"m":"s"})");
    json j;
    ASSERT_TRUE(engine::ParseUntrustedJson(R"({"z":1,"a":[true,1.5,-2,18446744073709551615],"z":3})", j));
    EXPECT_EQ(j.dump(), R"({"a":[true,1.5,-2,18446744073709551615],"z":3})");
    // Many keys: the repeated-key check must not turn quadratic or lose members.
    std::string wide = "{";
    // The names repeat after 15000, so k0 to k4999 come twice. k0 is first 0 and then 15000, while
    // k14999 comes once and stays 14999.
    for (int i = 0; i < 20000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i % 15000) + "\":" + std::to_string(i);
    wide += "}";
    ASSERT_TRUE(engine::ParseUntrustedJson(wide, o));
    EXPECT_EQ(o.size(), 15000u);
    EXPECT_EQ(o.begin().key(), "k0");
    EXPECT_EQ(o["k0"], 15000);
    EXPECT_EQ(o["k14999"], 14999);
}

TEST(DataJsonRead, FilesMustBeRegularAndUnderTheCap) {
    auto dir = std::filesystem::temp_directory_path() / ("pp_jsonread_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ok.json") << R"({"a": [1]})";
    // Valid JSON of 101 bytes, so it can fail only on the 64-byte cap.
    std::ofstream(dir / "big.json") << std::string(100, ' ') << "1";
    // A plain blocking open of a FIFO waits for a writer, and there is none here, so the reader
    // must refuse it without waiting.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    struct Case {
        const char* name;
        JsonError error;
        const char* message;
    };
    const Case cases[] = {
        {"ok.json", JsonError::None, ""},
        {"big.json", JsonError::TooLarge, "larger than the 64-byte cap"},
        {"fifo.json", JsonError::Unreadable, "cannot be read (not a regular file)"},
        {".", JsonError::Unreadable, "cannot be read (not a regular file)"},
        {"missing.json", JsonError::Unreadable, "cannot be read (no such file)"},
    };
    for (const auto& c : cases) {
        ordered_json o;
        // Joined to the folder, "." names the folder itself, which covers a directory without
        // creating another one.
        auto r = engine::ReadUntrustedJsonFile(dir / c.name, o, {.maxDepth = 8, .maxBytes = 64});
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
    std::filesystem::remove_all(dir);
}

TEST(DataJsonRead, PreviewIsShortWhateverTheValue) {
    struct Case {
        json value;
        std::string preview;
    };
    json deep = 0;
    for (int i = 0; i < 100000; ++i) {
        json a = json::array();
        // Moving keeps each step cheap; a copy would duplicate the whole nest built so far in each
        // of the 100000 rounds.
        a.push_back(std::move(deep));
        deep = std::move(a);
    }
    json wide = json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(i);
    // Longer previews are cut to 48 characters plus "...". A string's opening quote counts, which
    // leaves room for 47 letters, and the wide array gets as far as "18,". The two large values
    // are moved in, not copied.
    const Case cases[] = {
        {1e20, "1e+20"},
        {json::parse(R"({"a":[1,"x"],"b":null})"), R"({"a":[1,"x"],"b":null})"},
        {std::move(deep), std::string(48, '[') + "..."},
        {std::move(wide), "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,..."},
        {std::string(1000, 'x'), "\"" + std::string(47, 'x') + "..."},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::JsonPreview(c.value), c.preview);
    EXPECT_EQ(engine::JsonPreview(ordered_json::parse(R"({"z":1,"a":2})")), R"({"z":1,"a":2})");
}

}  // namespace
