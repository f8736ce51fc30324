/*
 * Checks what XmlDocument::Parse yields for good input, read through XmlElement, and how it turns
 * bad input away. A refusal shows in two places, the empty optional and the shared log sink, so
 * the sink is cleared before each bad case.
 */
#include "engine/xml/Xml.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/support/LogLines.h"

using namespace engine;

namespace {

// Nested entities that would grow to about 3 GB if expanded.
std::string EntityBomb() {
    // e0 holds 3 bytes and each of the nine levels above it repeats the one below ten times, so
    // &e9; stands for 3 x 10^9 bytes while the text itself stays under a kilobyte.
    std::string s = "<?xml version=\"1.0\"?>\n<!DOCTYPE bomb [\n<!ENTITY e0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i)
        s += "<!ENTITY e" + std::to_string(i) + " \"" + [&] {
            std::string r;
            for (int k = 0; k < 10; ++k) r += "&e" + std::to_string(i - 1) + ";";
            return r;
        }() + "\">\n";
    return s + "]>\n<Gesture Name=\"&e9;\">&e9;</Gesture>";
}

}  // namespace

TEST(XmlDocumentTest, ElementsAttributesTextAndChildrenInOrder) {
    auto doc = XmlDocument::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<root a="1" b="x &amp; y &#233;">
  <!-- skipped -->
  <item>first</item>
  text between
  <other/>
  <item><![CDATA[<raw>]]></item>
</root>)",
                                  "inline");
    ASSERT_TRUE(doc.has_value());
    XmlElement root = doc->root();
    EXPECT_EQ(root.name(), "root");
    EXPECT_EQ(root.Attribute("a").value_or(""), "1");
    // The character reference 233 is U+00E9, which comes back as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(root.Attribute("b").value_or(""), "x & y \xC3\xA9");
    EXPECT_FALSE(root.Attribute("A").has_value()) << "names are case-sensitive";
    auto kids = root.Children();
    // The comment and the loose text inside the root are not elements, so three children remain.
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0].name(), "item");
    EXPECT_EQ(kids[1].name(), "other");
    auto items = root.Children("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text(), "first");
    EXPECT_EQ(items[1].text(), "<raw>");

    // A default-made element refers to nothing: it tests false and answers every query here with
    // an empty value.
    XmlElement none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_TRUE(none.Children().empty());
    EXPECT_FALSE(none.Attribute("a").has_value());
}

TEST(XmlDocumentTest, BadInputLogsOneLineNamingItsSourceAndYieldsNothing) {
    struct Case {
        const char* source;
        std::string text;
        // Size limit in bytes. The default-cap case wraps exactly that many characters in 7 bytes
        // of tags, so it is over by 7.
        std::size_t cap;
        const char* why;
    } cases[] = {
        {"unclosed.xml", "<a><b></a>", XmlDocument::kDefaultMaxBytes, "XML refused ("},
        {"empty.xml", "", XmlDocument::kDefaultMaxBytes, "XML refused ("},
        {"text.xml", "just text", XmlDocument::kDefaultMaxBytes, "XML refused ("},
        {"two-roots.xml", "<a/><b/>", XmlDocument::kDefaultMaxBytes, "XML refused ("},
        {"oversize.xml", "<a>" + std::string(100, 'x') + "</a>", 64, "over the limit of 64"},
        {"default-cap.xml", "<a>" + std::string(XmlDocument::kDefaultMaxBytes, 'x') + "</a>",
         XmlDocument::kDefaultMaxBytes, "over the limit of 1048576"},
        {"bomb.xml", EntityBomb(), XmlDocument::kDefaultMaxBytes, "DOCTYPE is not allowed"},
        {"doctype.xml", "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>", XmlDocument::kDefaultMaxBytes,
         "DOCTYPE is not allowed"},
        {"nested-doctype.xml", "<!DOCTYPE a [" + std::string(200000, '<') + "]><a/>", XmlDocument::kDefaultMaxBytes,
         "XML refused ("},
    };
    for (const auto& c : cases) {
        // Several cases expect the same words, so a line left from an earlier case would satisfy
        // the check below.
        LogSink::Get().Clear();
        EXPECT_FALSE(XmlDocument::Parse(c.text, c.source, c.cap).has_value()) << c.source;
        EXPECT_EQ(LogLineCount(LogLevel::Error, c.source), 1) << c.source;
        EXPECT_TRUE(HasLogLine(LogLevel::Error, c.why)) << c.source;
    }
}

TEST(XmlDocumentTest, UndeclaredEntitiesStayLiteralText) {
    // Only the undeclared name stays as written; the predefined &lt; and the reference to 0x41 are
    // decoded to "<" and "A".
    auto doc = XmlDocument::Parse("<a n=\"&e9;\">&e9; &lt;&#x41;</a>", "literal");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->root().Attribute("n").value_or(""), "&e9;");
    EXPECT_EQ(doc->root().text(), "&e9; <A");
}
