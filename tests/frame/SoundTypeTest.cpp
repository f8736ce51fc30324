/*
 * Pins the numeric values and the spelling of the SoundType members. One test compares the member
 * count and chosen positions; the other builds names from text, parses them and turns the result
 * back into a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/SoundType.h"

namespace {

// A member inserted or removed in the middle shifts the later ones, and the rows after it then
// fail. The last value, 218, fits a count of 219 starting at 0. Zero is click1 and not none, so a
// value-initialized SoundType is a real sound.
TEST(SoundTypeTest, HasAllMembersValuedByPosition) {
    ASSERT_EQ(engine::EnumCount<SoundType>(), 219u);
    struct Row {
        SoundType member;
        int value;
        const char* name;
    };
    const Row rows[] = {
        {SoundType::click1, 0, "click1"},
        {SoundType::huli, 33, "huli"},
        {SoundType::none, 34, "none"},
        {SoundType::openChouTi, 35, "openChouTi"},
        {SoundType::SelectRoom_Bg, 64, "SelectRoom_Bg"},
        {SoundType::DesignWand, 69, "DesignWand"},
        {SoundType::DragonDen_Bg, 70, "DragonDen_Bg"},
        {SoundType::CookFood, 71, "CookFood"},
        {SoundType::Remains_Bg, 72, "Remains_Bg"},
        {SoundType::clickCoin1, 95, "clickCoin1"},
        {SoundType::bing1, 175, "bing1"},
        {SoundType::click_3, 189, "click_3"},
        {SoundType::yuegong, 218, "yuegong"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(static_cast<int>(r.member), r.value) << r.name;
        EXPECT_EQ(engine::EnumName(r.member), r.name);
    }
}

// Other code builds these names from text at run time and parses them back.
TEST(SoundTypeTest, NamesBuiltFromTextParse) {
    std::vector<std::string> names;
    for (int i = 1; i <= 4; ++i) names.push_back("click" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) names.push_back("bing" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) names.push_back("cydClick" + std::to_string(i));
    for (int i = 1; i <= 2; ++i) names.push_back("clickCoin" + std::to_string(i));
    for (const char* location :
         {"SelectRoom", "ElvesHole", "GroundBase", "Dungeon", "UndergroundLab", "DragonDen", "Remains"})
        names.push_back(std::string(location) + "_Bg");
    for (const std::string& name : names) {
        // Starting from none exposes a parse that reports success without writing: the name check
        // would then compare "none".
        SoundType parsed = SoundType::none;
        EXPECT_TRUE(engine::TryParseEnum(name, parsed)) << name;
        EXPECT_EQ(engine::EnumName(parsed), name);
    }
    SoundType parsed = SoundType::none;
    // The same word with a small c parses above, so only the case differs.
    EXPECT_FALSE(engine::TryParseEnum("Click1", parsed)) << "member names are case-sensitive";
}

}  // namespace
