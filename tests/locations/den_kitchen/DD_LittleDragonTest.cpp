/*
 * Builds a small prefab from inline scene JSON and checks that the stored isUnlock value arrives
 * in the component, read both as a C++ field and through the by-name lookup.
 */
#include <gtest/gtest.h>

#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "locations/den_kitchen/DD_LittleDragon.h"
#include "services/Registration.h"

// The den's scene data decides the flag that props read by name.
TEST(DD_LittleDragonTest, SceneDataSetsTheFlagPropsReadByName) {
    RegisterServiceStandIns();
    engine::Engine e;
    engine::ReadContext ctx;
    auto root = engine::SceneReader::BuildTemplate(
        engine::Json::parse(R"({"name": "LittleDragon", "components": [{"type": "DD_LittleDragon", "f": {"isUnlock": false}}]})"),
        ctx);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(ctx.problems.empty());
    auto* little = root->GetComponent<DD_LittleDragon>();
    ASSERT_NE(little, nullptr);
    EXPECT_FALSE(little->isUnlock);
    // found starts false, so the lookup itself has to raise it.
    bool found = false;
    EXPECT_EQ(engine::GetFieldByName(*little, "isUnlock", &found), false);
    EXPECT_TRUE(found);
}
