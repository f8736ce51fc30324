/*
 * Checks that parsing export text fills the members of a CSJson, and that its return value tells
 * accepted text from refused. One test reads a small complete document. The other feeds broken
 * text first, then well-formed text whose members have the wrong shape.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "frame/CSJson.h"

namespace {

TEST(CSJsonTest, ReadsTheExportMembersByName) {
    const char* text = R"({
        "skeleton": {"info": {"hash": "abc", "width": 120}},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
        "slots": [{"name": "hat", "bones": "root", "attachment": "hat_red"}],
        "skins": {"default": {"hat": {"hat": {"x": 1.5, "y": -2, "width": 30, "height": 40}}}},
        "animations": {"idle": {"loop": true}}
    })";
    CSJson j;
    ASSERT_TRUE(CSJson::Parse(text, j));
    EXPECT_EQ(j.skeleton["info"]["hash"], "abc");
    EXPECT_EQ(j.skeleton["info"]["width"], "120") << "scalars are kept as text";
    ASSERT_EQ(j.bones.size(), 2u);
    EXPECT_EQ(j.bones[1].name, "arm");
    ASSERT_EQ(j.slots.size(), 1u);
    EXPECT_EQ(j.slots[0].attachment, "hat_red");
    const CSPos& p = j.skins.default_["hat"]["hat"];
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, -2);
    EXPECT_EQ(p.width, 30);
    EXPECT_EQ(p.height, 40);
    EXPECT_EQ(j.animations["idle"]["loop"], "true");
}

TEST(CSJsonTest, BadTextIsRefusedAndWrongFormsAreSkipped) {
    // The target already holds one bone, so a failed parse that cleared it or added to it would
    // show in the size.
    CSJson keep;
    keep.bones.push_back({"old"});
    const char* bad[] = {"{\"bones\": [", "[1, 2]", ""};
    for (const char* t : bad) {
        EXPECT_FALSE(CSJson::Parse(t, keep)) << t;
        ASSERT_EQ(keep.bones.size(), 1u) << t << ": left untouched";
    }
    CSJson j;
    // Parsing still succeeds here. Each member of the wrong form, such as a number for "bones", is
    // left empty.
    ASSERT_TRUE(CSJson::Parse(R"({"bones": 5, "skins": {"default": {"hat": 3}}, "skeleton": []})", j));
    EXPECT_TRUE(j.bones.empty());
    EXPECT_TRUE(j.skins.default_.empty());
    EXPECT_TRUE(j.skeleton.empty());
}

}  // namespace
