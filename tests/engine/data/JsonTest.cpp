/*
 * Checks the text side of JSON: the form in which numbers and strings are written, the compact
 * output of the tree writer and the step-by-step writer, and parsing. Numbers must come out in the
 * shortest form that reads back to the same value. Values that JSON can't hold are replaced with a
 * warning, while wrong writer calls and invalid input are logged as errors. The log is shared, so
 * the fixture and the loops that look for messages clear it first.
 */
#include "engine/data/Json.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

using engine::LogLevel;
using engine::LogSink;

// Compares the level exactly but the text only by fragment, so the rest of a message can change
// without breaking the tests.
bool HasLine(LogLevel level, std::string_view fragment) {
    for (const auto& l : LogSink::Get().Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

class DataJson : public ::testing::Test {
protected:
    void SetUp() override { LogSink::Get().Clear(); }
};

TEST_F(DataJson, FloatsWriteShortestRoundTripText) {
    struct Case {
        float value;
        const char* text;
    };
    // The rows next to the switch to exponents are 1e-5 and 1e14, still plain, and 9.9e-6 and
    // 1e15, with an exponent. The exponent has a sign and at least two digits, as in "9.9E-06".
    // Negative zero keeps its sign, and whole values have no decimal point.
    const Case cases[] = {
        {0.1f, "0.1"},
        {5.4f, "5.4"},
        {1.0f, "1"},
        {-1.0f, "-1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1e-5f, "0.00001"},
        {1.5e-5f, "0.000015"},
        {9.9e-6f, "9.9E-06"},
        {123456.7f, "123456.7"},
        {-2.5f, "-2.5"},
        {16777216.0f, "16777216"},
        {1e14f, "100000000000000"},
        {1e15f, "1E+15"},
        {1e20f, "1E+20"},
        {-3.25e-7f, "-3.25E-07"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {0.3f, "0.3"},
        {2.0f / 3.0f, "0.6666667"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::FormatJsonFloat(c.value), c.text) << c.text;
}

TEST_F(DataJson, NonFiniteNumbersWriteNullWithAWarning) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        LogSink::Get().Clear();
        // JSON has no form for NaN or infinity, so null keeps the text valid at the cost of the
        // value.
        EXPECT_EQ(engine::FormatJsonFloat(v), "null");
        EXPECT_TRUE(HasLine(LogLevel::Warning, "non-finite"));
    }
    EXPECT_EQ(engine::FormatJsonDouble(std::nan("")), "null");
}

// Every float must read back bit for bit, and use an exponent exactly outside [1e-5, 1e15).
TEST_F(DataJson, RandomFloatsRoundTripExactly) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    for (int i = 0; i < 200000; ++i) {
        // Random bits, not random values, spread the samples over all exponents, including very
        // small numbers that an even spread of values would hardly reach.
        float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isfinite(v)) continue;
        std::string text = engine::FormatJsonFloat(v);
        float back = 0;
        auto res = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(res.ec, std::errc()) << text;
        // from_chars stops quietly at the first character it can't use, so the end pointer shows
        // that the whole text was one number.
        ASSERT_EQ(res.ptr, text.data() + text.size()) << text;
        // Comparing bits tells -0 from 0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << text;
        ASSERT_EQ(text.find_first_of("e,"), std::string::npos) << text;
        bool hasExponent = text.find('E') != std::string::npos;
        // Taken from the text as a double and not from v, because 1e-5f is slightly below 1e-5
        // although it is written as "0.00001". The factor in the comparison leaves a little room
        // for such rounding at both limits.
        double mag = std::fabs(std::stod(text));
        // Zero lies below the lower limit but is written without an exponent.
        if (v != 0) {
            ASSERT_EQ(hasExponent, mag < 1e-5 * (1 - 1e-7) || mag >= 1e15 * (1 - 1e-7)) << text;
        }
    }
}

TEST_F(DataJson, DoublesUseTheirOwnShortestForm) {
    EXPECT_EQ(engine::FormatJsonDouble(0.1), "0.1");
    // The float nearest to 0.1 needs all these digits once it is a double, so floats must go
    // through FormatJsonFloat to come out as "0.1".
    EXPECT_EQ(engine::FormatJsonDouble(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(engine::FormatJsonDouble(1e300), "1E+300");
    EXPECT_EQ(engine::FormatJsonDouble(123456789012.5), "123456789012.5");
}

TEST_F(DataJson, StringsEscapeOnlyWhatJsonRequires) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"a/b", "\"a/b\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\0\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        {"\x7f", "\"\x7f\""},
        {"\xe5\xbc\x80\xe5\xa7\x8b", "\"\xe5\xbc\x80\xe5\xa7\x8b\""},           // CJK stays raw
        {"\xf0\x9f\x90\x89", "\"\xf0\x9f\x90\x89\""},                           // outside the BMP
        {"\xe2\x80\xa8", "\"\xe2\x80\xa8\""},                                   // U+2028 raw too
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::QuoteJsonString(c.in), c.out) << c.out;
    EXPECT_TRUE(LogSink::Get().Lines().empty());
}

TEST_F(DataJson, MalformedUtf8IsReplacedSoTheTextParsesAgain) {
    // Five ways to break UTF-8: a byte that is never valid, an overlong form, an encoded
    // surrogate, a sequence cut short, and a value above U+10FFFF.
    const std::string bad[] = {"a\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe5\xbc", "\xf4\x90\x80\x80"};
    for (const auto& s : bad) {
        LogSink::Get().Clear();
        std::string text = engine::QuoteJsonString(s);
        // These three bytes are U+FFFD, the replacement character.
        EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos);
        EXPECT_TRUE(HasLine(LogLevel::Warning, "malformed UTF-8"));
        nlohmann::ordered_json j;
        EXPECT_TRUE(engine::ParseJson(text, j));
        EXPECT_FALSE(engine::IsValidUtf8(s));
    }
}

TEST_F(DataJson, DomWriterKeepsMemberOrderAndFloatValues) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["zeta"] = 1;
    j["alpha"] = 0.1f;   // held as double, written as the float it was
    j["pi"] = 3.14159265358979;
    j["list"] = {true, nullptr, "x", -7};
    // The largest 64-bit value must be written as unsigned: it doesn't fit a signed integer, and a
    // double would round it.
    j["big"] = std::uint64_t{18446744073709551615u};
    j["nested"] = {{"b", 5.4f}, {"a", nlohmann::ordered_json::array()}};
    EXPECT_EQ(engine::WriteJsonCompact(j),
              "{\"zeta\":1,\"alpha\":0.1,\"pi\":3.14159265358979,\"list\":[true,null,\"x\",-7],"
              "\"big\":18446744073709551615,\"nested\":{\"b\":5.4,\"a\":[]}}");
    // The plain json type sorts its keys when it stores them, so the writer, which follows the
    // stored order, puts a before b.
    nlohmann::json sorted = {{"b", 1}, {"a", 2}};
    EXPECT_EQ(engine::WriteJsonCompact(sorted), "{\"a\":2,\"b\":1}");
}

TEST_F(DataJson, WriterRefusesMisuseButStaysWellFormed) {
    // Both wrong calls must be dropped without changing the writer's state: the object is still
    // open after the array end, so EndObject closes it and the text is complete.
    engine::JsonWriter w;
    w.BeginObject();
    w.Int(1);  // no key
    w.Key("a");
    w.Int(2);
    w.EndArray();  // wrong end
    w.EndObject();
    EXPECT_EQ(w.Take(), "{\"a\":2}");
    EXPECT_TRUE(HasLine(LogLevel::Error, "without a key"));
    EXPECT_TRUE(HasLine(LogLevel::Error, "unbalanced array end"));
}

TEST_F(DataJson, ParseAcceptsEscapesAndSurrogatePairs) {
    nlohmann::ordered_json j;
    ASSERT_TRUE(engine::ParseJson(R"({"s":"\u0041\u00e9\u5f00\ud83d\udc09\n"})", j));
    EXPECT_EQ(j["s"].get<std::string>(), "A\xc3\xa9\xe5\xbc\x80\xf0\x9f\x90\x89\n");
    EXPECT_EQ(engine::WriteJsonCompact(j), "{\"s\":\"A\xc3\xa9\xe5\xbc\x80\xf0\x9f\x90\x89\\n\"}");
}

TEST_F(DataJson, InvalidTextLogsAndLeavesTheTargetAlone) {
    // Set once for all inputs and compared after the loop, so a change by any of the failed parses
    // would show.
    nlohmann::ordered_json j = {{"kept", true}};
    // Covers empty and cut-off text, a missing value, a trailing comma, extra text after a
    // complete object, half of a surrogate pair and an unfinished literal.
    const char* bad[] = {"", "{", "{\"a\":}", "[1,]", "{\"a\":1}x", "\"\\ud800\"", "nul"};
    for (const char* text : bad) {
        LogSink::Get().Clear();
        EXPECT_FALSE(engine::ParseJson(text, j, "test text")) << text;
        EXPECT_TRUE(HasLine(LogLevel::Error, "test text is not valid JSON")) << text;
    }
    EXPECT_EQ(j, (nlohmann::ordered_json{{"kept", true}}));
}

}  // namespace
