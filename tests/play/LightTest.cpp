/*
 * Checks the dark overlay that dims the view, and the lamps, the sun, the sky and the day or night
 * state that go with it. Lamp switches and day changes move a target level, endFade, and the
 * overlay's shown alpha fades towards it. A location switch stores the level of the location being
 * left and restores that of the one entered, with the night share kept apart. Tests therefore
 * change the level, let the fade settle, and compare both the target and the alpha. The last tests
 * run the same steps through a lamp with an animated figure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/ArmatureComponent.h"
#include "engine/media/ArmatureData.h"
#include "engine/media/MediaSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "play/MyGlobalLight.h"
#include "play/OpenLight.h"
#include "play/OpenLightDB.h"
#include "play/SceneWeather.h"
#include "play/Sun_Btn.h"
#include "tests/play/PlayWorld.h"

using engine::Vector2;

namespace {

// Orthographic size 5.4 on 1080 rows: 100 pixels per world unit, origin at the centre.
Vector2 Px(float x, float y) { return {960 + 100 * x, 540 + 100 * y}; }

constexpr float kTol = 1e-4f;

// The day flag is static and outlives a test, so it is put back to day both before and after each
// one. A test that turns it to night would otherwise change the levels of the next.
class LightTest : public PlayWorld {
protected:
    engine::Ref<MyGlobalLight> light;

    void SetUp() override {
        PlayWorld::SetUp();
        DontDestory::isDay = true;
        // Names the location the tests start in, and has to be set before Boot is called.
        active = {SceneNameType::ElvesHole};
    }
    void TearDown() override {
        DontDestory::isDay = true;
        PlayWorld::TearDown();
    }

    // The overlay is added after Boot and gets one frame to start. A test that must change Global
    // before the overlay exists does these steps itself.
    void BootWithLight() {
        Boot();
        light = Obj("MyGlobalLight")->AddComponent<MyGlobalLight>();
        e.Step(1.0f / 60);
    }
    // Lets the running fade finish.
    void Settle() { e.StepSeconds(0.3f); }
    // The alpha on screen, which lags behind the target endFade while a fade runs.
    float Alpha() { return light->CurrentAlpha(); }
    bool Shown() { return light->darkSR->enabled(); }

    // The switch as the frame runs it: GetMyData while the old location is
    // still current, then LoadSceneDone for the new one.
    void Switch(SceneNameType next) {
        // This call comes first because it stores the level under the location that is still
        // current. After Enter the level would be filed under the new location.
        MyEvent::Instance()->_GetMyData();
        Enter(next);
        Settle();
    }

    // A lamp in the current location with its picture as first child.
    OpenLight* Lamp(bool lit, SoundType playSound = SoundType::none) {
        engine::GameObject* o = Obj("Lamp", Global()->ActiveScene_Tf()->gameObject());
        // The object stays inactive while it is put together, so that the lamp wakes with its
        // child and its fields already set. An unlit lamp, for instance, has to see isLighting as
        // false when it starts.
        o->SetActive(false);
        o->AddComponent<engine::BoxCollider>();
        Obj("Light", o);
        OpenLight* lamp = o->AddComponent<OpenLight>();
        lamp->isLighting = lit;
        lamp->playSound = playSound;
        o->SetActive(true);
        e.Step(1.0f / 60);
        return lamp;
    }
    // Presses and releases at one spot, given in world units and turned into screen pixels. The
    // button is called directly, so no other object can take the click.
    static void Click(MyCollButton* b, Vector2 world = {0, 0}) {
        b->Press(Px(world.x, world.y));
        b->Release(Px(world.x, world.y));
    }
    // Lists the clips played since the trace was last cleared, in order. Callers clear the trace
    // just before the click they want to observe.
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play") out.push_back(r.value("clip", ""));
        return out;
    }
};

// Until the first location switch the renderer is off as well as fully clear.
TEST_F(LightTest, TheOverlayStartsClearHiddenAndCoveringTheView) {
    BootWithLight();
    engine::SpriteRenderer* sr = light->darkSR.Get();
    ASSERT_NE(sr, nullptr);
    EXPECT_FALSE(sr->enabled());
    EXPECT_EQ(sr->color.a, 0.0f);
    EXPECT_EQ(sr->sortingOrder, 20);
    EXPECT_EQ(light->transform()->localScale().x, 10000.0f);
    // The next arrival shows it.
    Switch(SceneNameType::Dungeon);
    EXPECT_TRUE(Shown());
}

// A start level, the changes made to it (true darkens) and the level reached. The day and night
// test shares this type and uses just the first change.
struct StepCase {
    float start;
    std::vector<bool> addDark;
    float expected;
};

// The limits hold after each change, not just at the end. From 0, two lightening steps stay at 0
// and one darkening step gives 0.05, where a plain sum would be -0.05. From 0.72 one step would
// reach 0.77 and is held at 0.75.
TEST_F(LightTest, LampStepsAreOneTwentiethAndStayWithinZeroAndMaxDark) {
    const StepCase cases[] = {
        {0.0f, {true}, 0.05f},
        {0.0f, {true, true, true}, 0.15f},
        {0.1f, {false}, 0.05f},
        {0.72f, {true}, 0.75f},
        {0.75f, {true, true}, 0.75f},
        {0.02f, {false}, 0.0f},
        {0.0f, {false, false, true}, 0.05f},
    };
    BootWithLight();
    for (const StepCase& c : cases) {
        // A change starts from endFade and not from the alpha on screen, so setting this field is
        // enough to choose the start, even though the previous case's level is still shown.
        light->endFade = c.start;
        for (bool dark : c.addDark) light->ChangeLight(dark, 1);
        EXPECT_NEAR(light->endFade, c.expected, kTol) << "from " << c.start;
        Settle();
        EXPECT_NEAR(Alpha(), c.expected, kTol) << "from " << c.start;
    }
}

// The second change comes halfway through the first fade. It adds to the target of 0.05 and not to
// the half-faded alpha, so the end is 0.1.
TEST_F(LightTest, AChangeFadesInAFifthOfASecondAndANewOneReplacesTheRunningFade) {
    BootWithLight();
    light->ChangeLight(true, 1);
    e.StepSeconds(0.1f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 0.05f);
    light->ChangeLight(true, 1);
    // A little longer than one fade, counted from the second change.
    e.StepSeconds(0.25f);
    EXPECT_NEAR(Alpha(), 0.1f, kTol);
}

// A lit lamp adds no darkness. Switching it off raises the level to 0.05 and hides its picture,
// and switching it on takes the same step back.
TEST_F(LightTest, SwitchingALampOffDarkensAStepAndOnLightensIt) {
    BootWithLight();
    OpenLight* lamp = Lamp(true);
    Settle();
    EXPECT_NEAR(Alpha(), 0.0f, kTol);
    ASSERT_TRUE(lamp->lightObj);
    EXPECT_TRUE(lamp->lightObj->activeSelf());
    EXPECT_FALSE(lamp->clickPlaySound);

    Click(lamp);
    Settle();
    EXPECT_FALSE(lamp->isLighting);
    EXPECT_FALSE(lamp->lightObj->activeSelf());
    EXPECT_NEAR(Alpha(), 0.05f, kTol);

    Click(lamp);
    Settle();
    EXPECT_TRUE(lamp->lightObj->activeSelf());
    EXPECT_NEAR(Alpha(), 0.0f, kTol);
    // Lightening never goes below clear.
    lamp->isLighting = false;
    // Writing the field left the level at 0, so this click switches the lamp on and tries to
    // lighten from 0.
    Click(lamp);
    Settle();
    EXPECT_NEAR(Alpha(), 0.0f, kTol);
}

// A lamp that starts unlit counts as one already switched off, so it adds its 0.05 at the start
// without a click.
TEST_F(LightTest, AnUnlitLampStartsWithItsPictureOffAndDarkensOnce) {
    BootWithLight();
    OpenLight* lamp = Lamp(false);
    EXPECT_FALSE(lamp->lightObj->activeSelf());
    EXPECT_NEAR(light->endFade, 0.05f, kTol);
}

struct SoundCase {
    SoundType playSound;
    const char* clip;
};

TEST_F(LightTest, TheSwitchSoundIsTheLampsOwnOrClickLight) {
    // The clips are put in place before the world boots. A lamp with SoundType::none falls back to
    // clickLight.
    for (const char* clip : {"clickLight", "bing2"}) assets->Clip(std::string("Sounds/") + clip, 60);
    const SoundCase cases[] = {{SoundType::none, "clickLight"}, {SoundType::bing2, "bing2"}};
    BootWithLight();
    for (const SoundCase& c : cases) {
        OpenLight* lamp = Lamp(true, c.playSound);
        engine::Trace::Get().Clear();
        Click(lamp);
        const std::vector<std::string> played = SoundsPlayed();
        ASSERT_EQ(played.size(), 1u) << c.clip;
        EXPECT_NE(played[0].find(c.clip), std::string::npos) << played[0];
    }
}

struct ReturnCase {
    bool day;
    float expected;
};

class LightReturnTest : public LightTest, public ::testing::WithParamInterface<ReturnCase> {};

// Two steps give 0.1, and at night the sun change makes that 0.4. Leaving stores 0.4 - 0.3 = 0.1,
// the other location shows 0 + 0.3, and coming back gives 0.1 + 0.3 = 0.4. By day the share is
// left out, so 0.1 comes back unchanged.
TEST_P(LightReturnTest, ALocationKeepsItsLevelAcrossASwitchAndNightAddsItsShare) {
    const ReturnCase& c = GetParam();
    BootWithLight();
    light->ChangeLight(true, 1);
    light->ChangeLight(true, 1);
    if (!c.day) {
        // Both are needed: ChangeSunLight moves the current level, while the flag makes later
        // switches take out and add the night share.
        DontDestory::isDay = false;
        light->ChangeSunLight(true);
    }
    Settle();
    Switch(SceneNameType::Dungeon);
    // The other location starts clear, with only the night share.
    EXPECT_NEAR(Alpha(), c.day ? 0.0f : 0.3f, kTol);
    Switch(SceneNameType::ElvesHole);
    EXPECT_NEAR(Alpha(), c.expected, kTol);
    EXPECT_NEAR(light->endFade, c.expected, kTol);
    // Stored levels never hold the night share.
    EXPECT_NEAR(light->eachSceneLight[SceneNameType::Dungeon].a, 0.0f, kTol);
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, LightReturnTest,
                         ::testing::Values(ReturnCase{true, 0.1f}, ReturnCase{false, 0.4f}));

TEST_F(LightTest, DayAndNightMoveTheCurrentLevelByThreeTenthsWithinTheLimits) {
    const StepCase cases[] = {
        {0.1f, {true}, 0.4f},
        {0.6f, {true}, 0.75f},
        {0.4f, {false}, 0.1f},
        {0.2f, {false}, 0.0f},
    };
    BootWithLight();
    for (const StepCase& c : cases) {
        light->endFade = c.start;
        light->ChangeSunLight(c.addDark[0]);
        Settle();
        EXPECT_NEAR(Alpha(), c.expected, kTol) << "from " << c.start;
    }
}

// Fifteen steps of 0.05 reach the limit of 0.75, which is stored by day. Returning at night adds
// 0.3 without a limit and gives 1.05. The next lamp step applies the limit again and brings the
// target down to 0.75.
TEST_F(LightTest, ADarkLocationReenteredAtNightGoesPastMaxDarkUntilTheNextChange) {
    BootWithLight();
    for (int i = 0; i < 15; ++i) light->ChangeLight(true, 1);
    Settle();
    Switch(SceneNameType::Dungeon);
    DontDestory::isDay = false;
    light->ChangeSunLight(true);
    Settle();
    Switch(SceneNameType::ElvesHole);
    EXPECT_NEAR(light->endFade, 1.05f, kTol);
    light->ChangeLight(true, 1);
    EXPECT_NEAR(light->endFade, 0.75f, kTol);
}

TEST_F(LightTest, ADimLocationLeftAtNightComesBackAtTheSameLevel) {
    BootWithLight();
    light->ChangeLight(true, 1);
    DontDestory::isDay = false;
    light->ChangeSunLight(true);
    Settle();
    Switch(SceneNameType::Dungeon);
    // Stored below zero: the night share comes out of the shown level.
    EXPECT_NEAR(light->eachSceneLight[SceneNameType::ElvesHole].a, 0.05f, kTol);
    // Coming back adds the share to the stored 0.05, which gives 0.35 again.
    Switch(SceneNameType::ElvesHole);
    EXPECT_NEAR(Alpha(), 0.35f, kTol);
    // Still night, and the location is left with less than the share.
    for (int i = 0; i < 5; ++i) light->ChangeLight(false, 1);
    Settle();
    Switch(SceneNameType::Dungeon);
    // Five steps take 0.35 down to 0.1, and leaving stores 0.1 - 0.3 = -0.2. The negative value
    // has to be kept: if it were raised to 0, the return would show 0.3 instead of 0.1.
    EXPECT_NEAR(light->eachSceneLight[SceneNameType::ElvesHole].a, -0.2f, kTol);
    Switch(SceneNameType::ElvesHole);
    EXPECT_NEAR(Alpha(), 0.1f, kTol);
}

TEST_F(LightTest, AHiddenOverlayLocationStillKeepsAndRestoresItsLevel) {
    Boot();
    // Set before the overlay is created, which is why this test does not use BootWithLight.
    Global()->unUseDayLightScenes = {SceneNameType::Dungeon};
    light = Obj("MyGlobalLight")->AddComponent<MyGlobalLight>();
    e.Step(1.0f / 60);
    Switch(SceneNameType::Dungeon);
    EXPECT_FALSE(Shown());
    light->ChangeLight(true, 1);
    light->ChangeLight(true, 1);
    Settle();
    Switch(SceneNameType::ElvesHole);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Alpha(), 0.0f, kTol);
    Switch(SceneNameType::Dungeon);
    EXPECT_FALSE(Shown());
    // The two steps made while the renderer was off were stored on leaving and are back in the
    // target.
    EXPECT_NEAR(light->endFade, 0.1f, kTol);
}

TEST_F(LightTest, ShowHideDarkImgSwitchesTheRenderer) {
    BootWithLight();
    light->ShowHideDarkImg(true);
    EXPECT_TRUE(Shown());
    light->ShowHideDarkImg(false);
    EXPECT_FALSE(Shown());
}

struct SunCase {
    const char* name;
    engine::Vector3 wallAt;
    bool raised;
};

// The sun stands at (0, 2). A wall 4 wide centred at x = 0 covers -2 to 2 and lies under it, so
// the click raises nothing. Centred at x = 8 it covers 6 to 10, and the ray passes it by.
TEST_F(LightTest, TheSunSwitchesUnlessItsDownwardRayMeetsTheWall) {
    const SunCase cases[] = {
        {"wall below", {0, -2, 0}, false},
        {"wall aside", {8, -2, 0}, true},
    };
    BootWithLight();
    for (const SunCase& c : cases) {
        engine::GameObject* wall = Obj("Wall");
        wall->transform()->SetPosition(c.wallAt);
        auto* box = wall->AddComponent<engine::BoxCollider2D>();
        box->size = Vector2{4, 1};
        engine::GameObject* sunObj = Obj("Sun");
        sunObj->transform()->SetPosition({0, 2, 0});
        sunObj->AddComponent<engine::BoxCollider>();
        Sun_Btn* sun = sunObj->AddComponent<Sun_Btn>();
        sun->wallcoll2D = box;
        int raised = 0;
        sun->onClickSun.Add("t", [&raised] { ++raised; });
        e.Step(1.0f / 60);
        Click(sun, {0, 2});
        EXPECT_EQ(raised > 0, c.raised) << c.name;
        wall->SetActive(false);
        sunObj->SetActive(false);
    }
}

// The sky is created outside the location's own object, so hiding the location does not hide it.
// SceneWeather, which sits inside the location, has to switch it.
TEST_F(LightTest, ASkyFollowsItsLocationsVisibility) {
    BootWithLight();
    engine::GameObject* sky = Obj("Sky");
    engine::GameObject* holder = Obj("Weather", Global()->allSceneObj[SceneNameType::Dungeon].Get());
    // Kept inactive until sky_Obj is set, so the component does not wake without its sky.
    holder->SetActive(false);
    holder->AddComponent<SceneWeather>()->sky_Obj = sky;
    holder->SetActive(true);
    Switch(SceneNameType::Dungeon);
    EXPECT_TRUE(sky->activeSelf());
    Switch(SceneNameType::ElvesHole);
    EXPECT_FALSE(sky->activeSelf());
}

class LightDBTest : public LightTest {
protected:
    engine::Ref<engine::ArmatureComponent> arm;

    // Builds an animated lamp that is open at the start, as isOpen is left untouched. Each
    // animation lasts 0.5 seconds. The figure is a child object and is kept in arm for the checks,
    // and the whole is switched on once all names are set.
    OpenLightDB* Make(bool closeBack, const std::string& closedName) {
        auto data = engine::ArmatureData::Create(
            "lamp", {{"idle", 0.5f, 0}, {"toOpen", 0.5f, 1}, {"opened", 0.5f, 0}, {"toClose", 0.5f, 1},
                     {"closed", 0.5f, 0}});
        engine::ArmatureBoneInfo root;
        root.name = "root";
        data->bones = {root};
        engine::GameObject* o = Obj("LampDB", Global()->ActiveScene_Tf()->gameObject());
        o->SetActive(false);
        o->AddComponent<engine::BoxCollider>();
        o->AddComponent<MyCollButton>();
        engine::GameObject* figure = Obj("Figure", o);
        auto* a = figure->AddComponent<engine::ArmatureComponent>();
        a->SetArmatureData(data);
        a->animationName = "idle";
        arm = a;
        OpenLightDB* db = o->AddComponent<OpenLightDB>();
        db->toOpenName = "toOpen";
        db->openedName = "opened";
        db->toCloseName = "toClose";
        db->closedName = closedName;
        db->isCloseBackPlay = closeBack;
        o->SetActive(true);
        e.Step(1.0f / 60);
        return db;
    }
    // Turns each traced animation call into the call's name followed by the animation's name,
    // oldest first.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind(engine::kAnimTraceKind))
            out.push_back(r.value("call", "") + " " + r.value("name", ""));
        return out;
    }
};

struct DBCase {
    bool closeBack;
    std::string closedName;
    std::vector<std::string> offCalls;
};

// A click changes the level at once and starts the switch animation, and the resting pose follows
// when that has ended. With isCloseBackPlay the closing goes through GotoAndPlayByProgress_BACK.
// Opening ends in a FadeIn of the opened pose in all three cases.
TEST_F(LightDBTest, AClickStepsTheLightAndPlaysTheSwitchThenItsRestingPose) {
    const DBCase cases[] = {
        {false, "closed", {"Play toClose", "Play closed"}},
        {true, "closed", {"GotoAndPlayByProgress_BACK toClose", "Play closed"}},
        // Without a closed pose the opening is held on its first frame.
        {false, "", {"Play toClose", "Play toOpen"}},
    };
    BootWithLight();
    for (const DBCase& c : cases) {
        light->endFade = 0;
        OpenLightDB* db = Make(c.closeBack, c.closedName);
        // Make does not fill in UAC, so the lamp has found the armature in its child by itself.
        EXPECT_EQ(db->UAC.Get(), arm.Get());
        EXPECT_TRUE(db->isOpen);
        engine::Trace::Get().Clear();
        Click(db->GetComponent<MyCollButton>());
        EXPECT_FALSE(db->isOpen);
        EXPECT_NEAR(light->endFade, 0.05f, kTol);
        // Longer than the 0.5 seconds of the switch animation, so the resting pose has been asked
        // for as well.
        e.StepSeconds(0.6f);
        EXPECT_EQ(Calls(), c.offCalls);
        if (c.closedName.empty()) {
            auto state = arm->animation().lastAnimationState();
            ASSERT_NE(state, nullptr);
            // A time scale of 0 holds the opening animation still in place of a closed pose.
            EXPECT_EQ(state->timeScale, 0.0f);
        }
        engine::Trace::Get().Clear();
        Click(db->GetComponent<MyCollButton>());
        EXPECT_TRUE(db->isOpen);
        EXPECT_NEAR(light->endFade, 0.0f, kTol);
        e.StepSeconds(0.6f);
        const std::vector<std::string> onCalls{"Play toOpen", "FadeIn opened"};
        EXPECT_EQ(Calls(), onCalls);
        db->gameObject()->SetActive(false);
    }
}

// Make sets no start animation, so the idle name comes from the armature. Only the last call is
// compared, as others may come before it.
TEST_F(LightDBTest, ItStartsOnItsStartAnimationOrTheArmaturesLast) {
    BootWithLight();
    engine::Trace::Get().Clear();
    Make(false, "closed");
    const std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "FadeIn idle");
}

}  // namespace
