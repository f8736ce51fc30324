/*
 * Table tests for the text helpers: SHA-1 hex, URI escaping, splitting, version comparison, simple
 * HTML patterns and number text. Most are plain calls with an expected result, and the tables hold
 * the edge cases that callers can rely on. Two tests depend on process-wide state: the one for the
 * input cap clears and reads the log, and the one for numbers swaps the global locale while a
 * DecimalCommaLocale is alive.
 */
#include "engine/text/Text.h"

#include <clocale>
#include <locale>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/support/LogLines.h"

using namespace engine;

// The inputs also cover the block handling. The third is 56 bytes, too long for its padding and
// length to fit in one 64-byte block, so it needs a second. The million letters fill exactly 15625
// blocks, which leaves the padding a block of its own.
TEST(Sha1Test, PublishedVectorsInLowerCaseHexAndAddressesOverTheirUtf8Bytes) {
    struct Case {
        std::string input;
        const char* hex;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        // U+00E9 as its two UTF-8 bytes, not as one Latin-1 byte.
        {"https://example.org/caf\xC3\xA9.png", "db8e4a9c5a12704105321b3201657b4a53775e13"},
    };
    // The message is cut to 60 characters so that a failure does not print the million letters.
    for (const auto& c : cases) EXPECT_EQ(Sha1Hex(c.input), c.hex) << c.input.substr(0, 60);
    // The byte overload and the text overload agree, NUL bytes included.
    const std::uint8_t raw[] = {'a', 0, 'b'};
    // The length 3 is given because a view made from the bare literal would end at the NUL and
    // hash only "a".
    EXPECT_EQ(Sha1Hex(std::span<const std::uint8_t>(raw)), Sha1Hex(std::string_view("a\0b", 3)));
}

// Escaping goes byte by byte, so a character of several UTF-8 bytes gives one escape for each:
// U+00E9 is C3 A9 and becomes %C3%A9. A space becomes %20 and not a plus, and an existing percent
// sign is escaped again.
TEST(EscapeUriTest, KeepsUnreservedAndEscapesEveryOtherByteInUpperCase) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b&c=d/e?f#g", "a%2Bb%26c%3Dd%2Fe%3Ff%23g"},
        {"100%", "100%25"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "%E4%B8%AD%E6%96%87"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
        {"\x01\x7F", "%01%7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeUri(c.in), c.out) << c.in;
}

// A text with n separators gives n + 1 fields, so "###" gives four empty ones and an empty text
// gives one. A longer separator matches only as a whole: "::" does not split "b:c". An empty
// separator returns the text in one piece.
TEST(SplitKeepEmptyTest, EveryFieldIsKeptIncludingEmptyOnes) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* sep;
        V fields;
    } cases[] = {
        {"a#b#c", "#", {"a", "b", "c"}},
        {"a##b", "#", {"a", "", "b"}},
        {"#a#", "#", {"", "a", ""}},
        {"", "#", {""}},
        {"###", "#", {"", "", "", ""}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitKeepEmpty(c.text, c.sep), c.fields) << c.text << " by " << c.sep;
}

// Parts are compared as numbers, so 1.10 is above 1.9 although it sorts lower as text. A missing
// part counts as zero, which makes 1.2 equal to 1.2.0 and 1.0.1 greater than 1. Outer spaces and
// leading zeros change nothing.
TEST(VersionTest, ComparesPartByPartAsNumbers) {
    using std::strong_ordering;
    struct Case {
        const char* a;
        const char* b;
        strong_ordering order;
    } cases[] = {
        {"1.2.0", "1.1.9", strong_ordering::greater},
        {"1.10", "1.9", strong_ordering::greater},
        {"1.9", "1.10", strong_ordering::less},
        {"1.2", "1.2.0", strong_ordering::equal},
        {"2", "1.99.99", strong_ordering::greater},
        {"1.0.1", "1", strong_ordering::greater},
        {" 3.4 ", "3.4", strong_ordering::equal},
        {"01.2", "1.2", strong_ordering::equal},
    };
    for (const auto& c : cases) {
        auto got = CompareVersions(c.a, c.b);
        // Ends the test here on a failed parse, since the next line reads the optional.
        ASSERT_TRUE(got.has_value()) << c.a << " vs " << c.b;
        EXPECT_TRUE(*got == c.order) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(Version::Parse("1.10.3")->ToString(), "1.10.3");
}

// Size is limited too: nine parts are refused, and so is a part of ten digits, even one that would
// fit in 32 bits. A space is allowed around the text but not inside it.
TEST(VersionTest, MalformedTextFailsTheParse) {
    for (const char* bad : {"", " ", "1.", ".1", "1..2", "1.2a", "v1.2", "1,2", "-1.2", "+1", "1.2.3.4.5.6.7.8.9",
                            "1234567890.1", "1 .2"}) {
        EXPECT_FALSE(Version::Parse(bad).has_value()) << "'" << bad << "'";
        EXPECT_FALSE(CompareVersions(bad, "1.0").has_value()) << "'" << bad << "'";
    }
}

// Tag and attribute names match in either case and with either quote. The href and inner text come
// back raw, with the entity and the nested tags still in them. An abbr tag is not taken for a
// link, and a link without href is left out.
TEST(PatternsTest, LinkTagsStripAndVersion) {
    auto links = FindLinkTags(R"(Read <a href="https://x.org/p?a=1&amp;b">our <b>policy</b></a> and )"
                              R"(<A class='c' HREF='https://x.org/t'>terms</A>.)");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].href, "https://x.org/p?a=1&amp;b");
    EXPECT_EQ(links[0].text, "our <b>policy</b>");
    EXPECT_EQ(links[1].href, "https://x.org/t");
    EXPECT_EQ(links[1].text, "terms");
    EXPECT_TRUE(FindLinkTags("<abbr href=\"x\">no</abbr> <a>no href</a>").empty());

    // A tag runs from "<" to the next ">" with something between them. "a < b > c" therefore loses
    // its middle and keeps both outer spaces, while "<>" and an unclosed "<" stay as they are.
    struct Strip {
        const char* in;
        const char* out;
    } strips[] = {
        {"<p>Hello <b>world</b></p>", "Hello world"},
        {"a < b > c", "a  c"},
        {"1 < 2", "1 < 2"},
        {"<>x<", "<>x<"},
        {"", ""},
    };
    for (const auto& s : strips) EXPECT_EQ(StripTags(s.in), s.out) << s.in;

    // The first number with a dot wins. The fallback to an empty string turns a missing match into
    // a failed comparison instead of a read of an empty optional.
    EXPECT_EQ(FindVersion("Version 1.2.3 (build 7)").value_or(""), "1.2.3");
    EXPECT_EQ(FindVersion("<span>10.4</span> 2.0").value_or(""), "10.4");
    EXPECT_FALSE(FindVersion("build 7, no dots").has_value());
}

TEST(PatternsTest, TextOverTheCapIsRefusedWithALogLine) {
    LogSink::Get().Clear();
    // Two characters over the cap, once the angle brackets are counted.
    std::string huge = "<" + std::string(kPatternInputCap, 'x') + ">";
    EXPECT_EQ(StripTags(huge), "");
    EXPECT_TRUE(FindLinkTags(huge).empty());
    EXPECT_FALSE(FindVersion(huge).has_value());
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "StripTags: text of"));
    // A single tag as long as the cap allows is still handled.
    std::string longTag = "a<" + std::string(kPatternInputCap - 4, 'x') + ">b";
    // The input is 2 + (cap - 4) + 2 characters, exactly the cap, so the limit itself is accepted.
    EXPECT_EQ(StripTags(longTag), "ab");
}

namespace {

// A decimal comma, as in many European locales; made here so the test needs
// no locale installed on the machine.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits, so this locale would write 1234567
    // as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Puts a decimal comma in force for its lifetime, in both the C++ global locale that streams use
// and the C locale that printf and strtod use. The locales belong to the whole process, so the old
// ones are saved and put back.
class DecimalCommaLocale {
public:
    // The global call returns the previous locale, which is how saved_ gets its value. The new
    // locale owns the facet and deletes it.
    DecimalCommaLocale() : saved_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {
        const char* c = std::setlocale(LC_NUMERIC, nullptr);
        // Copied into a string because a later setlocale call may overwrite the text behind the
        // pointer.
        savedC_ = c ? c : "C";
        // Takes the first name the machine has. If none is installed, the C side keeps its locale
        // and only the C++ side uses the comma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    ~DecimalCommaLocale() {
        std::locale::global(saved_);
        // Comes after the C++ locale is restored, because making a named locale global also sets
        // the C locale.
        std::setlocale(LC_NUMERIC, savedC_.c_str());
    }

private:
    std::locale saved_;
    std::string savedC_;
};

}  // namespace

TEST(CLocaleNumbersTest, WrittenAndReadWithAPointWhileTheProcessUsesADecimalComma) {
    DecimalCommaLocale comma;
    // A stream takes the global locale when it is built, so this one must come after comma.
    // Without this check the test could pass with no comma in force.
    std::ostringstream check;
    check << 0.25;
    ASSERT_EQ(check.str(), "0,25") << "the test locale is in force";

    // With a count of decimals, 2.5 at 0 becomes "2", as an exact tie goes to the even digit. The
    // shortest form adds no ".0" to a whole number and no grouping to 1234567.5.
    struct Write {
        double v;
        int decimals;  // -1: shortest
        const char* text;
    } writes[] = {
        {0.25, -1, "0.25"},     {0.1, -1, "0.1"},         {1234567.5, -1, "1234567.5"}, {-3, -1, "-3"},
        {1e-7, -1, "1e-07"},    {0.25, 3, "0.250"},       {2.5, 0, "2"},                {1234.5678, 2, "1234.57"},
    };
    for (const auto& w : writes)
        EXPECT_EQ(w.decimals < 0 ? FormatFloat(w.v) : FormatFloat(w.v, w.decimals), w.text) << w.v;

    // The whole text must be a finite decimal number, with spaces around it and one leading sign
    // allowed. 1e999 is too large for a double and gives no value instead of infinity.
    struct Read {
        const char* text;
        std::optional<double> v;
    } reads[] = {
        {"0.25", 0.25}, {" -1.5 ", -1.5}, {"+2", 2.0}, {"1e3", 1000.0}, {"7", 7.0},
        {"1,5", std::nullopt}, {"", std::nullopt}, {"1.5x", std::nullopt}, {"nan", std::nullopt},
        {"inf", std::nullopt}, {"1e999", std::nullopt}, {"+-1", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& r : reads) EXPECT_EQ(ParseFloat(r.text), r.v) << "'" << r.text << "'";
}
