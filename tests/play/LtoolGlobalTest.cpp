/*
 * Checks the tool table: how its CSV text is split, how rows become named entries for each
 * LToolsEnum value, and who reads the names. Table swaps in a text of the test's own, and the next
 * LToolPropDic call builds the entries from it. The hint book is then shown to read the same live
 * table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "play/LToolsHint.h"
#include "tests/play/ToolsWorld.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A line break at the end adds no row and an empty line is skipped, while empty fields between
// commas are kept. A doubled quote inside a quoted field stands for one quote.
TEST(LtoolGlobalCsv, FieldsSplitAtCommasAndQuotedFieldsKeepCommasQuotesAndLineBreaks) {
    struct Case {
        const char* text;
        Rows rows;
    } cases[] = {
        {"a,b,c\nd,e,f", {{"a", "b", "c"}, {"d", "e", "f"}}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"Apple,\"苹果, 红的\",\"say \"\"hi\"\"\"", {{"Apple", "苹果, 红的", "say \"hi\""}}},
        {"Seed,\"two\nlines\",x", {{"Seed", "two\nlines", "x"}}},
        {"a,,\n\nb", {{"a", "", ""}, {"b"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LtoolGlobal::ReadCsv(c.text), c.rows) << c.text;
}

class LtoolGlobalTest : public ToolsWorld {
protected:
    // The built entries have to be cleared along with the text change, or the next read would
    // return those of the earlier table.
    LtoolGlobal* Table(const std::string& text) {
        LtoolGlobal* g = LtoolGlobal::Instance();
        auto asset = std::make_shared<engine::TextAsset>();
        asset->text = text;
        g->textAsset = asset;
        g->_lToolPropDic.clear();
        return g;
    }
};

// The size alone would not prove a full table, as missing tools are filled in. The absence of
// warnings does.
TEST_F(LtoolGlobalTest, TheBundledTableNamesEveryToolInBothLanguages) {
    const auto& dic = LtoolGlobal::Instance()->LToolPropDic();
    ASSERT_EQ(dic.size(), engine::EnumCount<LToolsEnum>());
    EXPECT_EQ(dic.at(LToolsEnum::Apple).name_zh, "苹果");
    EXPECT_EQ(dic.at(LToolsEnum::Apple).name_en, "Apple");
    EXPECT_FALSE(Logged("LtoolGlobal", engine::LogLevel::Warning));
}

TEST_F(LtoolGlobalTest, BadRowsAreLoggedAndSkippedAndMissingToolsGoByTheirNames) {
    LtoolGlobal* g = Table("  tool,zh,en\nApple,苹果,Apple,extra\nApple,又,Again\nNoSuchTool,x,y\nCrown,王冠\n"
                           "\"Seed\",\"种子\",\"Seed, small\"\n\n");
    // The pictures are set before the first read, because they are joined to the entries when the
    // table is built.
    g->tSprs = {{LToolsEnum::Seed, engine::Resources::Get().Load<engine::Sprite>("Pictures/logo")}};
    const auto& dic = g->LToolPropDic();
    EXPECT_EQ(dic.size(), engine::EnumCount<LToolsEnum>());
    EXPECT_EQ(dic.at(LToolsEnum::Apple).name_zh, "苹果") << "the first row of a tool wins";
    EXPECT_EQ(dic.at(LToolsEnum::Seed).name_en, "Seed, small");
    EXPECT_TRUE(dic.at(LToolsEnum::Seed).spr);
    EXPECT_EQ(dic.at(LToolsEnum::Crown).name_en, "Crown") << "a short row is skipped";
    for (const char* line : {"line 3 names Apple again", "names no tool \"NoSuchTool\"", "line 5 has fewer than three",
                             "lacks Patchment"})
        EXPECT_TRUE(Logged(line, engine::LogLevel::Warning)) << line;
}

TEST_F(LtoolGlobalTest, ACorrectUseIsLoggedByTheToolsName) {
    engine::Trace::Get().Clear();
    LtoolGlobal::Instance()->UsedLTool(LToolsEnum::HollyWater);
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"HollyWater_使用正确"});
}

}  // namespace

TEST_F(LtoolGlobalTest, TheHintBookNamesToolsFromTheLiveTable) {
    // With no names set by hand, NamesOf falls back to the table.
    LToolsHint::SetToolNames(nullptr);
    Table("tool,zh,en\nApple,苹果,Red apple\n");
    const LToolsHint::ToolNames apple = LToolsHint::NamesOf(LToolsEnum::Apple);
    EXPECT_EQ(apple.name_zh, "苹果");
    EXPECT_EQ(apple.name_en, "Red apple");
    EXPECT_EQ(LToolsHint::NamesOf(LToolsEnum::Seed).name_en, "Seed") << "a tool the table lacks goes by its name";
}
