// The developer components in one fixture scene: it loads without a problem
// and each component does its small job as the frames run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/asset/Resources.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/InputFeed.h"
#include "engine/media/ArmatureComponent.h"
#include "engine/ui/ImmediateGui.h"
#include "props/dev/DBTest.h"
#include "props/dev/SpineDemo.h"
#include "tests/support/LogLines.h"

namespace {

// Loads the fixture scene DevTools anew for each test and lets the tests advance it frame by
// frame.
class DevComponentsTest : public ::testing::Test {
protected:
    engine::Engine e;
    std::string savedRoot;

    // The components are registered and the assets root is set before the load, because the scene
    // needs both. The log and trace are cleared just ahead of it, so problems during loading are
    // still caught. The screen size fixes the pixel positions used for the pointer.
    void SetUp() override {
        app::RegisterGameComponents();
        savedRoot = engine::Resources::AssetsRoot();
        engine::Resources::SetAssetsRoot(std::string(PP_FIXTURES_DIR) + "/assets");
        engine::Resources::InstallSceneLoader(e);
        engine::LogSink::Get().Clear();
        engine::Trace::Get().Clear();
        engine::Screen::Set(1920, 1080);
        ASSERT_NE(e.LoadSceneNow("DevTools"), nullptr);
    }
    // The input feed and the assets root are shared by the whole process, so they are put back for
    // the tests that run afterwards.
    void TearDown() override {
        engine::InputFeed::Get().mousePresent = false;
        engine::Resources::SetAssetsRoot(savedRoot);
    }
    // Steps at 60 frames a second, so 60 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(1.0f / 60);
    }
    engine::GameObject* At(const std::string& path) { return e.FindByPath(path); }
};

TEST_F(DevComponentsTest, TheSceneLoadsWithoutWarningsAndRunsEveryComponent) {
    // Ninety frames are 1.5 s, long enough for the delayed work of about one second to run as
    // well.
    Frames(90);
    for (const auto& l : engine::LogSink::Get().Lines())
        EXPECT_EQ(l.level, engine::LogLevel::Info) << l.text;
    EXPECT_EQ(At("Demo")->GetComponent<SpineDemo>()->spinIndex, 3);
}

// The button is drawn in immediate mode: it has to be on screen for a frame first, and the press
// is handled in the frame after it.
TEST_F(DevComponentsTest, TheButtonListsOnlyTheDisplaysThatAreNotDrawnSimple) {
    Frames(1);
    engine::ImmediateGui::Press("执行");
    Frames(1);
    // Listed displays are recognised by the three spaces between their two names. The finishing
    // line is kept too, so the comparison also shows that it comes last.
    std::vector<std::string> lines;
    for (const auto& l : engine::LogSink::Get().Lines())
        if (l.text.find("   ") != std::string::npos || l.text == "执行完毕") lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Panel   Panel", "Tiles   Tiles", "执行完毕"}));
}

TEST_F(DevComponentsTest, TheArrowTurnsWithTheBonesRotationInDegrees) {
    Frames(2);
    EXPECT_NEAR(At("Arrow")->transform()->localEulerAngles().z, 30, 1e-3);
}

// The checks fall at 55, 65 and 80 frames, or about 0.92, 1.08 and 1.33 s. The object appears
// between the first two and changes layer between the last two, so showing and moving are separate
// steps.
TEST_F(DevComponentsTest, TheHiddenObjectShowsAfterASecondAndMovesToLayerSixWithItsChildren) {
    engine::GameObject* hidden = At("Hidden");
    // The child is looked up while its parent is switched off, which a search through the
    // transform allows.
    engine::GameObject* below = hidden->transform()->Find("Below")->gameObject();
    Frames(55);
    EXPECT_FALSE(hidden->activeSelf());
    Frames(10);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(hidden->layer(), 0);
    Frames(15);
    EXPECT_EQ(hidden->layer(), 6);
    EXPECT_EQ(below->layer(), 6) << "switched-off children move too";
    EXPECT_FALSE(below->activeSelf());
}

TEST_F(DevComponentsTest, AtlasMaterialsTakeTheMaskCornersAndTheLastFigureFollowsTheHoveringPointer) {
    Frames(1);
    auto* shader = At("Shader")->GetComponent<DBTest>();
    ASSERT_TRUE(shader->calcMat);
    EXPECT_EQ(shader->dbtrans.Get(), At("MaskedFigure"));
    // The same material object must be held by the component and used by the figure, otherwise the
    // values set would not be seen on it.
    auto masked = At("MaskedFigure")->GetComponent<engine::ArmatureComponent>()->AtlasMaterial(0);
    EXPECT_EQ(shader->calcMat, masked);
    const engine::Vector4 lo = masked->GetVector(DBTest::kMinProperty);
    const engine::Vector4 hi = masked->GetVector(DBTest::kMaxProperty);
    // The corners (0, 1.5) and (2, 2.5) describe a mask 2 wide and 1 high, centred at (1, 2).
    EXPECT_NEAR(lo.x, 0, 1e-4);
    EXPECT_NEAR(lo.y, 1.5, 1e-4);
    EXPECT_NEAR(hi.x, 2, 1e-4);
    EXPECT_NEAR(hi.y, 2.5, 1e-4);
    EXPECT_EQ(lo.w, 0);
    auto plain = At("PlainFigure")->GetComponent<engine::ArmatureComponent>()->AtlasMaterial(0);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->HasProperty(DBTest::kMinProperty)) << "every armature's first atlas is set";

    engine::InputFeed& feed = engine::InputFeed::Get();
    feed.mousePresent = true;
    // Orthographic size 5.4 on 1080 rows: 100 pixels per world unit.
    feed.mousePosition = {960 + 100 * 8.0f, 540 + 100 * 4.0f};
    Frames(2);
    EXPECT_EQ(At("MaskedFigure")->transform()->position(), engine::Vector3(3, 3, 2)) << "not over the collider";
    // World (-5.3, -2.6) becomes pixel (430, 280), over the collider. The figure jumps there and
    // its depth changes from 2 to 0.
    feed.mousePosition = {960 - 100 * 5.3f, 540 - 100 * 2.6f};
    Frames(2);
    const engine::Vector3 p = At("MaskedFigure")->transform()->position();
    EXPECT_NEAR(p.x, -5.3, 1e-3);
    EXPECT_NEAR(p.y, -2.6, 1e-3);
    EXPECT_EQ(p.z, 0);
    // Only the figure held in dbtrans follows the pointer; the other stays at the origin.
    EXPECT_EQ(At("PlainFigure")->transform()->position(), engine::Vector3(0, 0, 0));
}

TEST_F(DevComponentsTest, TheSecondPlayFadesInOnLayerOneMaskedToItsBoneAndTheBonesBelow) {
    Frames(1);
    std::vector<engine::TraceRecord> calls;
    // The trace covers every animated object in the scene, so the records are narrowed to Water.
    for (const auto& r : engine::Trace::Get().OfKind("anim"))
        if (r.value("object", "") == "Water") calls.push_back(r);
    // The calls are read from the end. This check also keeps size() - 3 from wrapping round, as
    // the size is unsigned.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3]["name"], "dj");
    EXPECT_EQ(calls[calls.size() - 3]["playTimes"], 3) << "the component's own play count";
    const auto& fade = calls[calls.size() - 2];
    EXPECT_EQ(fade["call"], "FadeIn");
    EXPECT_EQ(fade["name"], "waterUp");
    EXPECT_EQ(fade["layer"], 1);
    EXPECT_EQ(fade["playTimes"], 1);
    EXPECT_DOUBLE_EQ(fade["fadeInTime"].get<double>(), 0.2);
    // Fading out is limited to the same layer and group, so a fade on layer 1 leaves the clip on
    // layer 0 running.
    EXPECT_EQ(fade["fadeOutMode"], "SameLayerAndGroup");
    const auto& mask = calls.back();
    EXPECT_EQ(mask["call"], "AddBoneMask");
    EXPECT_EQ(mask["bone"], "quan");
    // Masking quan takes in drop as well, the bone below it.
    EXPECT_EQ(mask["bones"], (std::vector<std::string>{"quan", "drop"}));
    auto& anim = At("Water")->GetComponent<engine::ArmatureComponent>()->animation();
    ASSERT_EQ(anim.states().size(), 2u) << "the first play keeps running on layer 0";
    EXPECT_EQ(anim.states()[0]->animationName(), "dj");
}

}  // namespace
