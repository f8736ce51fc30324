/*
 * Checks that a wand object is carried along by a bone of a skeleton placed under the figure. The
 * skeleton comes from JSON parsed in the test, and the frames are stepped by hand, so the wand's
 * position can be read at a known frame.
 */
#include "frame/Start_ppt.h"

#include <gtest/gtest.h>

#include "engine/data/Preferences.h"

using namespace engine;

namespace {

TEST(Start_pptTest, WandFollowsTheBoneFromTheThirdFrameAndStopsWithTheObject) {
    Engine e;
    Preferences::Install(nullptr);
    GameObject* figure = e.CreateObject("renwu1");
    // The figure stays off until the armature child and wandTf are in place, because wake-up is
    // when the component looks for its armature.
    figure->SetActive(false);
    GameObject* armObj = e.CreateObject("Armature", figure->transform());
    armObj->transform()->SetLocalPosition({1, 2, 0.5f});
    armObj->transform()->SetLocalScale({2, 2, 1});
    auto* arm = armObj->AddComponent<ArmatureComponent>();
    auto data = std::make_shared<ArmatureData>();
    std::string why;
    ASSERT_TRUE(ParseArmatureData(nlohmann::ordered_json::parse(
                                      R"({"animations": {"idle": {"duration": 1}},
                                          "bones": {"wand": {"x": 0.5, "y": 1}}})"),
                                  *data, why))
        << why;
    arm->SetArmatureData(data);
    GameObject* wand = e.CreateObject("Wand");
    auto* ppt = figure->AddComponent<Start_ppt>();
    ppt->wandTf = wand;
    figure->SetActive(true);
    ASSERT_TRUE(ppt->armature) << "found among the children at wake-up";

    e.StepFrames(1);
    EXPECT_EQ(wand->transform()->position(), (Vector3{0, 0, 0})) << "two frames pass first";
    e.StepFrames(2);
    // Bone (0.5, 1) with the armature's own z, through its placement.
    Vector3 expected = armObj->transform()->TransformPoint({0.5f, 1, 0.5f});
    // Scale, then offset: x = 0.5 * 2 + 1 = 2, y = 1 * 2 + 2 = 4, z = 0.5 * 1 + 0.5 = 1.
    Vector3 got = wand->transform()->position();
    EXPECT_NEAR(got.x, expected.x, 1e-4);
    EXPECT_NEAR(got.y, expected.y, 1e-4);
    EXPECT_NEAR(got.z, expected.z, 1e-4);

    figure->SetActive(false);
    // A follow still running would pull the wand back to the bone within the three steps.
    wand->transform()->SetPosition({9, 9, 9});
    e.StepFrames(3);
    EXPECT_EQ(wand->transform()->position(), (Vector3{9, 9, 9}));
}

}  // namespace
