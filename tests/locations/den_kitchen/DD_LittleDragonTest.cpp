#include <gtest/gtest.h>

#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "locations/den_kitchen/DD_LittleDragon.h"
#include "services/Registration.h"

// Props read the flag through the registry by name, as scene data does.
TEST(DD_LittleDragonTest, IsUnlockedWhenMadeAndReadableByName) {
    RegisterServiceStandIns();
    engine::Engine e;
    auto* little = e.CreateObject("LittleDragon")->AddComponent<DD_LittleDragon>();
    bool found = false;
    EXPECT_EQ(engine::GetFieldByName(*little, "isUnlock", &found), true);
    EXPECT_TRUE(found);
}
