/*
 * Checks that bound structs are written to JSON and read back member by member, and which values
 * remain when the text is incomplete or wrong. The tests go from the exact output of ToJson,
 * through round trips, to missing, unknown and mistyped members, and end with wrong roots, nested
 * maps and root arrays. Filled() supplies a record in which each member differs from its default,
 * so a skipped member shows up in a comparison. Warnings and errors are looked up in the shared
 * LogSink, which the fixture clears before each test and the table loops clear before each case.
 */
#include "engine/data/JsonBinding.h"

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

using engine::JsonReadPolicy;
using engine::LogLevel;
using engine::LogSink;
using engine::OrderedMap;

// Values count from 0, so WasUsed is written as 3. As a map value an enum is written as its
// number, but as a map key it is written as its name.
PP_ENUM(ToolState, Hide, ToUse, IsUsing, WasUsed);
PP_ENUM(Tool, Patchment, Hexagram, Crystal);
// Reading takes a number from 0 to 2 or an exact name: "steak" is accepted, "Steak" is not.
PP_ENUM(Dish, none, applePie, steak);

struct Wand {
    std::vector<std::string> chipNames;
    PP_JSON_FIELDS(Wand, chipNames)
    bool operator==(const Wand&) const = default;
};

// Shaped like a saved progress record: every kind of member the binding supports.
struct Progress {
    int dataVersion = 0;
    // The default is a string and not null, which keeps three inputs apart: a missing member
    // leaves "0.0.1" under the Serializer policy, null empties the optional, and a string replaces
    // it.
    std::optional<std::string> storeVersion = std::string("0.0.1");
    bool firstInGame = false;
    // Unset by default, and written as null then. A bad value for one key also leaves the whole
    // map unset.
    std::optional<OrderedMap<Tool, ToolState>> tools;
    std::vector<Wand> wands;
    std::vector<std::string> names;
    Dish dish = Dish::none;
    // Kept next to a double because both must write 0.1 as "0.1", although 0.1f widened to double
    // is a slightly different number.
    float volume = 1.0f;
    double ratio = 0.25;
    engine::Vector3 pos;
    // The order of names here is the order of the members in the written text, which the writer
    // test compares exactly.
    PP_JSON_FIELDS(Progress, dataVersion, storeVersion, firstInGame, tools, wands, names, dish, volume, ratio, pos)
    bool operator==(const Progress&) const = default;
};

// Shaped like a server feed read with the reader policy.
struct FeedItem {
    std::string icon;
    // Missing and null both leave this unset under the Serializer policy; the Reader policy gives
    // it a value in both cases.
    std::optional<std::string> link;
    PP_JSON_FIELDS(FeedItem, icon, link)
};
struct FeedLoading {
    std::optional<std::string> base_url;
    std::vector<std::string> info;
    PP_JSON_FIELDS(FeedLoading, base_url, info)
};
struct Feed {
    std::optional<std::string> baseUrl;
    std::vector<FeedItem> apps;
    // An absent object is the harder case for the Reader policy: it has to create the struct and
    // then fill the optional inside it as well.
    std::optional<FeedLoading> loading;
    PP_JSON_FIELDS(Feed, baseUrl, apps, loading)
};

// A member whose JSON name is a C++ keyword.
struct Pos {
    float x = 0, y = 0;
    int width = 0, height = 0;
    PP_JSON_FIELDS(Pos, x, y, width, height)
    bool operator==(const Pos&) const = default;
};
struct Skins {
    OrderedMap<std::string, OrderedMap<std::string, Pos>> defaultSkin;
    // Written by hand because PP_JSON_FIELDS uses the C++ member name as the JSON name, and
    // "default" can't be a member name. JsonField pairs the JSON name with a pointer to the member
    // instead.
    static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("default", &Skins::defaultSkin)); }
};

// Level and fragment must match on the same line; the fragment may stand anywhere in the text.
bool HasLine(LogLevel level, std::string_view fragment) {
    for (const auto& l : LogSink::Get().Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

Progress Filled() {
    Progress p;
    p.dataVersion = 2;
    // The quote inside the string makes the writer escape it and the reader undo that.
    p.storeVersion = "1.2\"3";
    p.firstInGame = true;
    p.tools.emplace();
    // Hexagram goes in before Patchment, against their enum order, so the written text shows that
    // the map keeps insertion order.
    p.tools->Set(Tool::Hexagram, ToolState::WasUsed);
    p.tools->Set(Tool::Patchment, ToolState::ToUse);
    // The second wand has no chips, so an empty list inside a struct is covered too.
    p.wands = {Wand{{"stick1", "light2"}}, Wand{}};
    p.names = {"\xe5\xbc\x80", "b"};
    p.dish = Dish::steak;
    p.volume = 0.1f;
    p.ratio = 0.1;
    p.pos = {1.5f, -2.0f, 0.0f};
    return p;
}

class DataJsonBinding : public ::testing::Test {
protected:
    void SetUp() override { LogSink::Get().Clear(); }
};

TEST_F(DataJsonBinding, WritesMembersInDeclarationOrder) {
    // The defaults show how empty values look: an unset optional is null, an empty vector is [],
    // and whole floats have no decimal point.
    EXPECT_EQ(engine::ToJson(Progress{}),
              "{\"dataVersion\":0,\"storeVersion\":\"0.0.1\",\"firstInGame\":false,\"tools\":null,\"wands\":[],"
              "\"names\":[],\"dish\":0,\"volume\":1,\"ratio\":0.25,\"pos\":{\"x\":0,\"y\":0,\"z\":0}}");
    EXPECT_EQ(engine::ToJson(Filled()),
              "{\"dataVersion\":2,\"storeVersion\":\"1.2\\\"3\",\"firstInGame\":true,"
              "\"tools\":{\"Hexagram\":3,\"Patchment\":1},\"wands\":[{\"chipNames\":[\"stick1\",\"light2\"]},"
              "{\"chipNames\":[]}],\"names\":[\"\xe5\xbc\x80\",\"b\"],\"dish\":2,\"volume\":0.1,\"ratio\":0.1,"
              "\"pos\":{\"x\":1.5,\"y\":-2,\"z\":0}}");
    Progress nullVersion;
    // The default is a string, so the optional has to be emptied by hand to see null in the text.
    nullVersion.storeVersion.reset();
    EXPECT_NE(engine::ToJson(nullVersion).find("\"storeVersion\":null"), std::string::npos);
}

TEST_F(DataJsonBinding, RoundTripsUnderBothPolicies) {
    const Progress original = Filled();
    for (auto policy : {JsonReadPolicy::Serializer, JsonReadPolicy::Reader}) {
        Progress back;
        ASSERT_TRUE(engine::FromJson(engine::ToJson(original), back, policy));
        EXPECT_EQ(back, original);
    }
    // Checked after both passes, so neither policy may log about text that ToJson itself produced.
    EXPECT_TRUE(LogSink::Get().Lines().empty());
}

TEST_F(DataJsonBinding, SerializerPolicyKeepsConstructorDefaultsForMissingMembers) {
    // Starts from a filled record so that leftovers would show: a merge would keep dish at steak
    // and the two wands.
    Progress p = Filled();
    ASSERT_TRUE(engine::FromJson(R"({"dataVersion":5})", p));
    Progress expected;
    expected.dataVersion = 5;
    EXPECT_EQ(p, expected);  // the whole record is new, not merged into the old one
    EXPECT_EQ(p.storeVersion, std::optional<std::string>("0.0.1"));
    EXPECT_FALSE(p.tools.has_value());
}

TEST_F(DataJsonBinding, ReaderPolicyLeavesNothingNull) {
    Feed serializer, reader;
    // The first item lacks link and the second has it as null, while baseUrl and loading are
    // missing from the root. The same text goes through both policies, so differences come from
    // the policy alone.
    const char* text = R"({"apps":[{"icon":"a.png"},{"icon":"b.png","link":null}]})";
    ASSERT_TRUE(engine::FromJson(text, serializer, JsonReadPolicy::Serializer));
    ASSERT_TRUE(engine::FromJson(text, reader, JsonReadPolicy::Reader));

    EXPECT_FALSE(serializer.baseUrl.has_value());
    EXPECT_FALSE(serializer.loading.has_value());
    EXPECT_FALSE(serializer.apps[1].link.has_value());

    EXPECT_EQ(reader.baseUrl, std::optional<std::string>(""));
    // Stops the test on a wrong count, because the next lines index both items.
    ASSERT_EQ(reader.apps.size(), 2u);
    EXPECT_EQ(reader.apps[0].link, std::optional<std::string>(""));
    EXPECT_EQ(reader.apps[1].link, std::optional<std::string>(""));
    ASSERT_TRUE(reader.loading.has_value());
    EXPECT_EQ(reader.loading->base_url, std::optional<std::string>(""));
    EXPECT_TRUE(reader.loading->info.empty());
}

TEST_F(DataJsonBinding, UnknownMembersAreIgnoredAndDroppedOnTheNextWrite) {
    Progress p;
    // Unknown members stand at the root and inside a wand. Neither causes a warning, and the
    // nested value of "extra" is skipped as a whole.
    ASSERT_TRUE(engine::FromJson(
        R"({"extra":{"deep":[1,{"x":2}]},"DataVersion":9,"dataVersion":3,"wands":[{"chipNames":["s"],"more":1}]})", p));
    EXPECT_EQ(p.dataVersion, 3);  // names are case-sensitive
    ASSERT_EQ(p.wands.size(), 1u);
    std::string text = engine::ToJson(p);
    EXPECT_EQ(text.find("extra"), std::string::npos);
    EXPECT_EQ(text.find("more"), std::string::npos);
    EXPECT_TRUE(LogSink::Get().Lines().empty());
}

// One member of the wrong type: that member keeps its default with a warning, the rest is read.
TEST_F(DataJsonBinding, WrongTypesKeepTheMemberDefault) {
    struct Case {
        // A piece of JSON, name and value, that the loop puts into a complete object.
        const char* member;
        std::function<bool(const Progress&)> check;
        const char* warning;  // nullptr: accepted without a warning
    };
    // An int takes 3.0 but not 3.5, and 3000000000 is above its maximum of 2147483647. Null suits
    // only an optional. How much is lost depends on the container: ["a",2] empties the whole list
    // of names and one bad value drops the whole map, while a bad x in pos costs only x and y is
    // still read as 2.
    const Case cases[] = {
        {R"("dataVersion":"7")", [](const Progress& p) { return p.dataVersion == 0; }, "'dataVersion'"},
        {R"("dataVersion":3000000000)", [](const Progress& p) { return p.dataVersion == 0; }, "out of range"},
        {R"("dataVersion":3.5)", [](const Progress& p) { return p.dataVersion == 0; }, "'dataVersion'"},
        {R"("dataVersion":3.0)", [](const Progress& p) { return p.dataVersion == 3; }, nullptr},
        {R"("dataVersion":null)", [](const Progress& p) { return p.dataVersion == 0; }, "found null"},
        {R"("firstInGame":1)", [](const Progress& p) { return !p.firstInGame; }, "'firstInGame'"},
        {R"("storeVersion":5)", [](const Progress& p) { return p.storeVersion == "0.0.1"; }, "'storeVersion'"},
        {R"("storeVersion":null)", [](const Progress& p) { return !p.storeVersion; }, nullptr},
        {R"("dish":9)", [](const Progress& p) { return p.dish == Dish::none; }, "out of range"},
        {R"("dish":-1)", [](const Progress& p) { return p.dish == Dish::none; }, "out of range"},
        {R"("dish":"steak")", [](const Progress& p) { return p.dish == Dish::steak; }, nullptr},
        {R"("dish":"Steak")", [](const Progress& p) { return p.dish == Dish::none; }, "unknown enum name"},
        {R"("volume":"loud")", [](const Progress& p) { return p.volume == 1.0f; }, "'volume'"},
        {R"("volume":1e39)", [](const Progress& p) { return p.volume == 1.0f; }, "float range"},
        {R"("volume":2)", [](const Progress& p) { return p.volume == 2.0f; }, nullptr},
        {R"("names":["a",2])", [](const Progress& p) { return p.names.empty(); }, "'names[1]'"},
        {R"("names":"a")", [](const Progress& p) { return p.names.empty(); }, "'names'"},
        {R"("pos":[1,2])", [](const Progress& p) { return p.pos == engine::Vector3{}; }, "'pos'"},
        {R"("pos":{"x":"a","y":2})", [](const Progress& p) { return p.pos == engine::Vector3(0, 2, 0); },
         "'pos.x'"},
        {R"("wands":[{"chipNames":"x"},{"chipNames":["s"]}])",
         [](const Progress& p) {
             // Both wands remain: the wrong type costs the first one only its chipNames, and the
             // second is read in full.
             return p.wands.size() == 2 && p.wands[0].chipNames.empty() &&
                    p.wands[1].chipNames == std::vector<std::string>{"s"};
         },
         "'wands[0].chipNames'"},
        {R"("tools":{"Patchment":"Bogus","Crystal":2})", [](const Progress& p) { return !p.tools; },
         "'tools.Patchment'"},
        {R"("tools":{"Unknown":1,"Crystal":"IsUsing","1":3})",
         [](const Progress& p) {
             // Three keys go in and two remain, since an unknown key drops only its own entry. Key
             // "1" is the number of Hexagram and value 3 is WasUsed, so keys can be numbers in
             // text form.
             return p.tools && p.tools->Size() == 2 && *p.tools->Find(Tool::Crystal) == ToolState::IsUsing &&
                    *p.tools->Find(Tool::Hexagram) == ToolState::WasUsed;
         },
         "'tools.Unknown' is not a member of its enum"},
    };
    for (const auto& c : cases) {
        LogSink::Get().Clear();
        // With the "dish":9 case this gives {"ratio":0.5,"dish":9}. The valid ratio differs from
        // its default of 0.25, so it shows that the rest of the object is still read.
        std::string text = std::string(R"({"ratio":0.5,)") + c.member + "}";
        Progress p;
        // A mistyped member is no failure of the call: FromJson returns true and reports the
        // problem only in the log.
        ASSERT_TRUE(engine::FromJson(text, p)) << text;
        EXPECT_TRUE(c.check(p)) << text;
        EXPECT_EQ(p.ratio, 0.5) << text;
        if (c.warning) {
            EXPECT_TRUE(HasLine(LogLevel::Warning, c.warning)) << text;
            // One bad member gives one warning, even when it lies inside a list or a map.
            EXPECT_EQ(LogSink::Get().Lines().size(), 1u) << text;
        } else {
            EXPECT_TRUE(LogSink::Get().Lines().empty()) << text;
        }
    }
}

TEST_F(DataJsonBinding, InvalidTextOrWrongRootLeavesTheTargetUntouched) {
    struct Case {
        const char* text;
        LogLevel level;
        const char* fragment;
    };
    // The level tells two kinds of failure apart: text that doesn't parse, including a brace too
    // many at the end, is an error, while valid JSON with the wrong root is a warning.
    const Case cases[] = {
        {"{\"dataVersion\":1", LogLevel::Error, "not valid JSON"},
        {"", LogLevel::Error, "not valid JSON"},
        {"{\"dataVersion\":1}}", LogLevel::Error, "not valid JSON"},
        {"[1,2]", LogLevel::Warning, "expects object, found array"},
        {"\"text\"", LogLevel::Warning, "expects object, found string"},
        {"null", LogLevel::Warning, "holds null"},
    };
    // Both policies must refuse a null root; the Reader policy fills in null members but doesn't
    // turn a null record into a default one.
    for (auto policy : {JsonReadPolicy::Serializer, JsonReadPolicy::Reader}) {
        for (const auto& c : cases) {
            LogSink::Get().Clear();
            Progress p = Filled();
            EXPECT_FALSE(engine::FromJson(c.text, p, policy, "save record")) << c.text;
            EXPECT_EQ(p, Filled()) << c.text;
            EXPECT_TRUE(HasLine(c.level, c.fragment)) << c.text;
            // The label given as the last argument must be in the message, so the log says which
            // text was bad.
            EXPECT_TRUE(HasLine(c.level, "save record")) << c.text;
        }
    }
}

TEST_F(DataJsonBinding, NestedStringMapsAndKeywordNames) {
    // Compact and with all members in bound order, so the written text can equal it exactly.
    // "Body" before "Arm" also shows that keys aren't sorted.
    const std::string text =
        R"({"default":{"Body":{"Body":{"x":1.5,"y":-2,"width":10,"height":20}},"Arm":{}}})";
    Skins skins;
    ASSERT_TRUE(engine::FromJson(text, skins));
    // Find gives a null pointer for a missing key, so this must hold before the result is
    // dereferenced below.
    ASSERT_NE(skins.defaultSkin.Find("Body"), nullptr);
    EXPECT_EQ(*skins.defaultSkin.Find("Body")->Find("Body"), (Pos{1.5f, -2.0f, 10, 20}));
    EXPECT_EQ(engine::ToJson(skins), text);
}

TEST_F(DataJsonBinding, RootArraysAndUnicodeStrings) {
    std::vector<Pos> list;
    ASSERT_TRUE(engine::FromJson(R"([{"x":1},{"y":0.1,"height":-3}])", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], (Pos{0.0f, 0.1f, 0, -3}));
    // Longer than the input, because members missing from the text get their defaults on reading
    // and are all written.
    EXPECT_EQ(engine::ToJson(list), R"([{"x":1,"y":0,"width":0,"height":0},{"x":0,"y":0.1,"width":0,"height":-3}])");

    Wand w;
    ASSERT_TRUE(engine::FromJson(R"({"chipNames":["\u5f00\ud83d\udc09","tab\t"]})", w));
    EXPECT_EQ(engine::ToJson(w), "{\"chipNames\":[\"\xe5\xbc\x80\xf0\x9f\x90\x89\",\"tab\\t\"]}");
}

}  // namespace
