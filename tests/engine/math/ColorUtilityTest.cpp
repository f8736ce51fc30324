/*
 * Checks conversion between colours and HTML-style text in both directions: hex forms and colour
 * names are parsed, bad text is refused without touching the output, and colours are written as
 * upper-case hex.
 */
#include "engine/math/ColorUtility.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::ColorUtility;

// Turns a byte value into the 0 to 1 channel range.
constexpr float k = 1.0f / 255.0f;

// Short forms double each digit, so #abc means aa, bb, cc, and a missing alpha reads as 1.
TEST(ColorUtility, ParsesHexFormsAndNames) {
    struct Case {
        const char* text;
        Color want;
    } cases[] = {
        {"#abc", {0xaa * k, 0xbb * k, 0xcc * k, 1}},
        {"#ABCD", {0xaa * k, 0xbb * k, 0xcc * k, 0xdd * k}},
        {"#a1b2c3", {0xa1 * k, 0xb2 * k, 0xc3 * k, 1}},
        {"#a1b2c3d4", {0xa1 * k, 0xb2 * k, 0xc3 * k, 0xd4 * k}},
        {"#FF000080", {1, 0, 0, 0x80 * k}},
        {"grey", {0x80 * k, 0x80 * k, 0x80 * k, 1}},
        {"Red", {1, 0, 0, 1}},
        {"darkblue", {0, 0, 0xa0 * k, 1}},
        {"lightblue", {0xad * k, 0xd8 * k, 0xe6 * k, 1}},
        {"orange", {1, 0xa5 * k, 0, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        // No expected channel equals 0.5, so one left unwritten shows up.
        Color got{0.5f, 0.5f, 0.5f, 0.5f};
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, got)) << c.text;
        EXPECT_FLOAT_EQ(got.r, c.want.r) << c.text;
        EXPECT_FLOAT_EQ(got.g, c.want.g) << c.text;
        EXPECT_FLOAT_EQ(got.b, c.want.b) << c.text;
        EXPECT_FLOAT_EQ(got.a, c.want.a) << c.text;
    }
}

TEST(ColorUtility, FailedParseLeavesTheColourUnchanged) {
    // "red2" and "re" show that a name must match whole, not by prefix.
    for (const char* text : {"#12345", "red2", "", "#", "#abcg", "#1234567", "#a1b2c3d4e", " red", "abc", "re"}) {
        Color c{0.25f, 0.5f, 0.75f, 0.125f};
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, c)) << '"' << text << '"';
        EXPECT_EQ(c, (Color{0.25f, 0.5f, 0.75f, 0.125f})) << text;
    }
}

TEST(ColorUtility, WritesUpperCaseHexRoundingAndClamping) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB({0xa1 * k, 0xb2 * k, 0xc3 * k, 0.5f}), "A1B2C3");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({0xa1 * k, 0xb2 * k, 0xc3 * k, 0xd4 * k}), "A1B2C3D4");
    // 2 clamps to FF and -1 to 00, while 0.5 * 255 = 127.5 rounds up to 80.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({2, -1, 0.5f, 1}), "FF0080FF");
    Color back;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA({0.2f, 0.4f, 0.6f, 0.8f}), back));
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(back), "336699CC");
}

}  // namespace
