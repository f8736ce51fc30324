/*
 * Tests MyGlobal inside a booted play world: choosing the active location, the start routine, and
 * what follows when a location is entered. Most tests boot, enter a location through the
 * LoadSceneDone event, step the clock and then read the result from the camera, the audio source,
 * the saved data or the recorded native and analytics calls. Active roots and asset templates have
 * to be set up before Boot, since waking and the start routine read them. Effects of an entry may
 * need further frames: the camera is placed at the end of the frame, and a change of music takes
 * about a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/BanShi.h"
#include "characters/Character.h"
#include "engine/ui/Canvas.h"
#include "play/Registration.h"
#include "engine/physics/BoxCollider.h"
#include "play/Goods.h"
#include "play/MoveCam.h"
#include "tests/play/PlayWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60;
// Half the view width at orthographic size 5.4 on a 16:9 screen.
constexpr float kHalfWidth = 9.6f;

class MyGlobalTest : public PlayWorld {};

// ---- waking and the start routine ----

TEST_F(MyGlobalTest, WakingRegistersRootsAndTakesTheFirstActiveInListOrder) {
    // DragonDen is written first here, yet Dungeon is taken, so the order of this assignment does
    // not decide which root becomes current.
    active = {SceneNameType::DragonDen, SceneNameType::Dungeon};
    Boot();
    MyGlobal* g = Global();
    EXPECT_EQ(g->ActiveScene_Enum, SceneNameType::Dungeon);
    EXPECT_EQ(g->ActiveScene_Tf(), g->allSceneObj.at(SceneNameType::Dungeon)->transform());
    // Inactive roots are registered too: the map is as large as the list of placed roots although
    // only two are active. characterPoints has one entry per enum value, whether or not that
    // location has a root.
    EXPECT_EQ(g->allSceneObj.size(), placed.size());
    EXPECT_EQ(g->characterPoints.size(), engine::EnumCount<SceneNameType>());
    EXPECT_EQ(g->ondragParent.Get(), cam->gameObject());
    EXPECT_EQ(SceneProperty::Instance()->MainCam(), cam.Get());
}

TEST_F(MyGlobalTest, NoActiveRootLeavesNoneAndTheCameraAtZero) {
    active = {};
    // Boot(false) returns before the start routine has raised LoadSceneDone, so a listener added
    // now still hears it.
    Boot(false);
    // Starting at x 4 makes the later 0 the result of a placement and not just the position the
    // camera already had.
    cam->transform()->SetPosition({4, 0, -10});
    std::vector<SceneNameType> done;
    MyEvent::Instance()->LoadSceneDone.Add("test", [&](SceneNameType s) { done.push_back(s); });
    e.StepSeconds(1.0f);
    // The event is raised even without a current root, with None as its argument, so listeners
    // must cope with that value.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], SceneNameType::None);
    EXPECT_EQ(Global()->ActiveScene_Tf(), nullptr);
    EXPECT_FALSE(Global()->leftRange);
    EXPECT_FLOAT_EQ(CamPos().x, 0);
}

TEST_F(MyGlobalTest, StartRoutineRaisesLoadSceneDoneThenCloseLoadingHalfASecondLater) {
    Boot(false);
    std::vector<std::pair<std::string, double>> seen;
    MyEvent* hub = MyEvent::Instance();
    hub->LoadSceneDone.Add("test", [&](SceneNameType s) {
        EXPECT_EQ(s, SceneNameType::SelectRoom);
        seen.push_back({"LoadSceneDone", engine::Time::timeAsDouble()});
    });
    hub->CloseLoading.Add("test", [&](SceneNameType s) {
        EXPECT_EQ(s, SceneNameType::SelectRoom);
        seen.push_back({"CloseLoading", engine::Time::timeAsDouble()});
    });
    e.StepSeconds(1.5f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "LoadSceneDone");
    // Events can only come on frame boundaries, so the half second is allowed to be off by two
    // frames.
    EXPECT_NEAR(seen[1].second - seen[0].second, 0.5, 2 * kDt);
    // The audio listener went under the main camera, at world z 0.
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio->listenerCtrl);
    EXPECT_EQ(audio->listenerCtrl->transform()->parent(), cam->transform());
    EXPECT_FLOAT_EQ(audio->listenerCtrl->transform()->position().z, 0);
    // No tray template in these assets: a warning, and the run goes on.
    EXPECT_TRUE(Logged("character tray", engine::LogLevel::Warning));
}

TEST_F(MyGlobalTest, LoadBanShiCallsBackAtOnceWhenTheTrayExists) {
    Boot();
    Obj("BanShi", cam->gameObject())->AddComponent<BanShi>();
    int called = 0;
    Global()->LoadBanShi([&] { ++called; });
    // No frame is stepped between the call and this check, so the callback must run inside
    // LoadBanShi itself.
    EXPECT_EQ(called, 1);
    Global()->LoadBanShi(nullptr);  // no callback given: nothing to call
}

TEST_F(MyGlobalTest, TheTrayTemplateBecomesTheCamerasFirstChild) {
    // The template names its components by type, so the play types are registered ahead of it, and
    // both come before Boot.
    RegisterPlayCore();
    Template("Banshi/RenBanshiCanvas", R"({"name": "RenBanshiCanvas", "components": [{"type": "Canvas"}, {"type": "BanShi"}]})");
    Boot(false);
    // A child that is already there shows that the tray is moved to index 0 and not just appended.
    Obj("Other", cam->gameObject());
    int doneCount = 0;
    MyEvent::Instance()->LoadSceneDone.Add("test", [&](SceneNameType) { ++doneCount; });
    e.StepSeconds(1.0f);
    EXPECT_EQ(doneCount, 1);
    engine::Transform* first = cam->transform()->GetChild(0);
    // The instance is called "BanShi" and not after its template, RenBanshiCanvas. Code that
    // searches by name has to use the short form.
    EXPECT_EQ(first->gameObject()->name(), "BanShi");
    ASSERT_NE(first->gameObject()->GetComponent<BanShi>(), nullptr);
    auto* canvas = first->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->worldCamera.Get(), cam.Get());
}

TEST_F(MyGlobalTest, FoodTemplatesAreFiledByKindAndASecondOfAKindIsSkipped) {
    RegisterPlayCore();
    // The key is the foodType field and not the template's name: burger is filed under
    // hamburger_Piece. apple and rose both claim flower, so apple keeps the entry and rose only
    // leaves a warning.
    Template("Food/apple", R"({"name": "apple", "components": [{"type": "FoodTitle", "f": {"foodType": "flower"}}]})");
    Template("Food/burger", R"({"name": "burger", "components": [{"type": "FoodTitle", "f": {"foodType": "hamburger_Piece"}}]})");
    Template("Food/rose", R"({"name": "rose", "components": [{"type": "FoodTitle", "f": {"foodType": "flower"}}]})");
    Boot();
    MyGlobal* g = Global();
    ASSERT_EQ(g->myFood.size(), 2u);
    EXPECT_EQ(g->myFood.at(FoodEnum::flower)->name(), "apple");
    EXPECT_EQ(g->myFood.at(FoodEnum::hamburger_Piece)->name(), "burger");
    EXPECT_TRUE(Logged("rose", engine::LogLevel::Warning));
}

TEST_F(MyGlobalTest, AllCharaIsFilledOnceWithTheActiveCharacters) {
    Boot();
    Obj("dragon")->AddComponent<Character>();
    Obj("elf")->AddComponent<Character>();
    engine::GameObject* away = Obj("fairy");
    away->AddComponent<Character>();
    away->SetActive(false);
    // The first call searches and skips the inactive fairy. A new search after waking it would
    // give 3, so the second 2 shows that the first result is reused; characters activated later do
    // not appear in it.
    EXPECT_EQ(Global()->AllChara().size(), 2u);
    away->SetActive(true);
    EXPECT_EQ(Global()->AllChara().size(), 2u);  // kept, not searched again
}

// ---- music ----

struct MusicCase {
    SceneNameType location;
    SoundType music;
};

// SceneMusic is a static lookup, so no world is booted. Three locations borrow a track: DesignWand
// from Dungeon, CookFood from DragonDen and StartGame from SelectRoom. Loading and None map to
// none.
TEST_F(MyGlobalTest, EachLocationAsksForItsMusic) {
    const MusicCase cases[] = {
        {SceneNameType::SelectRoom, SoundType::SelectRoom_Bg}, {SceneNameType::ElvesHole, SoundType::ElvesHole_Bg},
        {SceneNameType::GroundBase, SoundType::GroundBase_Bg}, {SceneNameType::Dungeon, SoundType::Dungeon_Bg},
        {SceneNameType::DragonDen, SoundType::DragonDen_Bg},   {SceneNameType::DesignWand, SoundType::Dungeon_Bg},
        {SceneNameType::CookFood, SoundType::DragonDen_Bg},    {SceneNameType::StartGame, SoundType::SelectRoom_Bg},
        {SceneNameType::UndergroundLab, SoundType::UndergroundLab_Bg},
        {SceneNameType::Remains, SoundType::Remains_Bg},       {SceneNameType::Loading, SoundType::none},
        {SceneNameType::None, SoundType::none},
    };
    for (const MusicCase& c : cases)
        EXPECT_EQ(MyGlobal::SceneMusic(c.location), c.music) << engine::EnumName(c.location);
}

TEST_F(MyGlobalTest, EnteringPlaysTheLocationTrack) {
    Boot();
    AudioManager* audio = AudioManager::Instance();
    EXPECT_EQ(audio->GetNowMusicClipName(), "SelectRoom_Bg");
    EnterAndStep(SceneNameType::CookFood);
    // 1.1 seconds is long enough for the change of track to finish, so the volume is back at 1
    // when it is read.
    e.StepSeconds(1.1f);
    EXPECT_EQ(audio->GetNowMusicClipName(), "DragonDen_Bg");
    EXPECT_FLOAT_EQ(audio->musicAudioSource->volume(), 1);
}

TEST_F(MyGlobalTest, ASharedTrackPlayingAtVolumeIsNotRestarted) {
    Boot();
    EnterAndStep(SceneNameType::Dungeon);
    // The first change must be over before DesignWand is entered: a track is left alone only if it
    // is the wanted one and also audible.
    e.StepSeconds(1.1f);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_EQ(audio->GetNowMusicClipName(), "Dungeon_Bg");
    EnterAndStep(SceneNameType::DesignWand);
    e.StepSeconds(0.25f);
    // A restart would be fading out by now.
    EXPECT_FLOAT_EQ(audio->musicAudioSource->volume(), 1);
    EXPECT_EQ(audio->GetNowMusicClipName(), "Dungeon_Bg");
}

TEST_F(MyGlobalTest, ATrackMutedToZeroStartsAgain) {
    Boot();
    AudioManager* audio = AudioManager::Instance();
    audio->ChangeMusicVolume(0);  // as an ad leaves it
    // StartGame shares SelectRoom_Bg, which is already the current clip. The matching name is not
    // enough at volume 0, so the track is started again; the volume of 1 below is the proof, since
    // the clip name would be the same either way.
    EnterAndStep(SceneNameType::StartGame);
    e.StepSeconds(1.1f);
    EXPECT_EQ(audio->GetNowMusicClipName(), "SelectRoom_Bg");
    EXPECT_FLOAT_EQ(audio->musicAudioSource->volume(), 1);
}

// ---- bounds and camera placement ----

TEST_F(MyGlobalTest, BoundsFollowTheEnteredLocation) {
    Boot();
    EnterAndStep(SceneNameType::DragonDen);
    MyGlobal* g = Global();
    ASSERT_TRUE(g->leftRange && g->rightDownRange);
    EXPECT_EQ(g->leftRange->transform()->parent(), g->allSceneObj.at(SceneNameType::DragonDen)->transform());
    // ElvesHole has no bounds, so both references must be emptied. Keeping those of DragonDen
    // would clamp drops against a location that is no longer current.
    EnterAndStep(SceneNameType::ElvesHole);
    EXPECT_FALSE(g->leftRange);
    EXPECT_FALSE(g->rightDownRange);
}

TEST_F(MyGlobalTest, CameraIsPlacedAtTheEndOfTheFrameAfterEveryListener) {
    Boot();
    // A later listener that moves the camera and sets the path, as the camera panning does.
    MyEvent::Instance()->LoadSceneDone.Add("later", [this](SceneNameType s) {
        // Stands for a listener that runs after MyGlobal's own. If the camera were placed during
        // the raise, this move would overwrite it and the camera would stay at (7, 5).
        cam->transform()->SetPosition({7, 5, -10});
        if (s == SceneNameType::Dungeon)
            MoveCam::Instance()->SetCamPath_Tf(Global()->ActiveScene_Tf()->Find("CamPath"));
    });
    // Enter raises the event without running a frame, which allows a look at the camera between
    // the raise and the placement.
    Enter(SceneNameType::Dungeon);
    EXPECT_FLOAT_EQ(CamPos().x, 7);  // not yet placed inside the raise
    e.Step(kDt);
    // First visit: the view's left edge on "Left", the height from the path.
    float x = -12 + kHalfWidth;
    // With "Left" at -12, x is -12 + 9.6 = -2.4. The path climbs from y 1 at x -30 to y 2 at x 0,
    // so the height there is 1 + 27.6 / 30 = 1.92.
    EXPECT_NEAR(CamPos().x, x, 1e-4);
    EXPECT_NEAR(CamPos().y, 1 + (2 - 1) * (x + 30) / 30, 1e-4);
    EXPECT_FLOAT_EQ(CamPos().z, -10);
}

TEST_F(MyGlobalTest, ARememberedCameraXWinsOverLeft) {
    Boot();
    // Must be set before entering, because the entry reads it. Without it, "Left" at -12 would put
    // the camera at -2.4.
    Root()->sceneCamPos[SceneNameType::DragonDen] = 3.5f;
    EnterAndStep(SceneNameType::DragonDen);
    EXPECT_FLOAT_EQ(CamPos().x, 3.5f);
    Root()->sceneCamPos[SceneNameType::ElvesHole] = -2;
    EnterAndStep(SceneNameType::ElvesHole);  // no "Left", but remembered
    EXPECT_FLOAT_EQ(CamPos().x, -2);
}

TEST_F(MyGlobalTest, ALocationWithoutLeftPutsTheCameraAtZeroAndKeepsItsHeight) {
    Boot();
    // Both coordinates start away from 0, so the test can tell the reset of x from the untouched
    // y. The height is kept because no camera path is set.
    cam->transform()->SetPosition({5, 1.5f, -10});
    EnterAndStep(SceneNameType::ElvesHole);
    EXPECT_FLOAT_EQ(CamPos().x, 0);
    EXPECT_FLOAT_EQ(CamPos().y, 1.5f);
}

// ---- rating prompts ----

struct RatingCase {
    SceneNameType from;
    int getInRoom;
    bool prompts;
};

// The value must be exactly 2, and the prompt itself raises it to 3. The next departure then falls
// under the row with 3 and stays quiet, so the prompt comes once per record.
TEST_F(MyGlobalTest, TheRatePromptAsksOnlyWhenLeavingTheHubWithGetInRoomTwo) {
    Boot();
    const RatingCase cases[] = {
        {SceneNameType::SelectRoom, 2, true},
        {SceneNameType::SelectRoom, 1, false},
        {SceneNameType::SelectRoom, 3, false},
        {SceneNameType::DragonDen, 2, false},
    };
    for (const RatingCase& c : cases) {
        EnterAndStep(c.from);
        // Set after entering the starting location, and the trace cleared after that, so the
        // checks measure only the departure to Dungeon.
        Data()->GetInRoom = c.getInRoom;
        engine::Trace::Get().Clear();
        EnterAndStep(SceneNameType::Dungeon);
        EXPECT_EQ(NativeCalls("MyAlert", "ShowAlertDialog"), c.prompts ? 1 : 0) << engine::EnumName(c.from);
        EXPECT_EQ(Data()->GetInRoom, c.getInRoom + (c.prompts ? 1 : 0));
        if (c.prompts) {
            // Written at once.
            auto stored = nlohmann::json::parse(engine::Preferences::Get().GetString(SaveReadInfo::kKey, "{}"));
            EXPECT_EQ(stored.value("GetInRoom", 0), 3);
        }
    }
}

// Leaving the hub does not count up from 0. The only increase seen in these tests is the one from
// 2 to 3 made by the prompt, so something else has to bring GetInRoom to 2.
TEST_F(MyGlobalTest, ANewRecordNeverReachesTheRatePrompt) {
    Boot();
    for (int i = 0; i < 5; ++i) {
        EnterAndStep(SceneNameType::SelectRoom);
        EnterAndStep(SceneNameType::DragonDen);
    }
    EXPECT_EQ(Data()->GetInRoom, 0);
    EXPECT_EQ(NativeCalls("MyAlert", "ShowAlertDialog"), 0);
}

struct ReviewCase {
    int playCount;
    int isOne;
    int reviews;
};

// Unlike the rate prompt, this one has no limit: both SelectRoom entries of the first row ask,
// which gives 2. The first of them starts in SelectRoom already, so entering the current location
// again counts as an entry too.
TEST_F(MyGlobalTest, EveryHubEntryAsksForAReviewOnlyWithPlayCountOneAndIsOneOne) {
    Boot();
    const ReviewCase cases[] = {{1, 1, 2}, {1, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    for (const ReviewCase& c : cases) {
        Data()->PlayCount = c.playCount;
        Data()->isOne = c.isOne;
        // The trace is emptied for each row, since NativeCalls would otherwise still contain the
        // two requests of the first row.
        engine::Trace::Get().Clear();
        EnterAndStep(SceneNameType::SelectRoom);
        EnterAndStep(SceneNameType::DragonDen);
        EnterAndStep(SceneNameType::SelectRoom);
        EXPECT_EQ(NativeCalls("InAppReview", "RequestReviewFlow"), c.reviews) << c.playCount << "/" << c.isOne;
    }
}

// ---- visit analytics ----

TEST_F(MyGlobalTest, TheWandWorkshopBelongsToTheMoonPalaceVisit) {
    Boot();
    EnterAndStep(SceneNameType::Dungeon);
    e.StepSeconds(2.0f);
    // Going to the workshop logs its own event but does not end the Dungeon visit, and coming back
    // does not start a new one. Only the move to SelectRoom writes the exit and the duration.
    EnterAndStep(SceneNameType::DesignWand);
    e.StepSeconds(3.0f);
    EnterAndStep(SceneNameType::Dungeon);
    e.StepSeconds(1.0f);
    EnterAndStep(SceneNameType::SelectRoom);
    std::vector<std::string> expected{"月宫进入", "权杖制作_进入", "月宫退出", "月宫时长"};
    EXPECT_EQ(AnalyticsNames(), expected);
    // The timer spans the whole visit, the workshop included.
    for (const auto& r : engine::Trace::Get().OfKind("analytics")) {
        if (r["name"] == "月宫时长") {
            // 2 + 3 + 1 seconds are stepped directly; the rest is the few frames run by the
            // entries, about 0.05 seconds. A timer restarted on the way back from the workshop
            // would show only about 1.
            EXPECT_NEAR(r["params"]["time"].get<double>(), 6.05, 0.1);
        }
    }
}

TEST_F(MyGlobalTest, TheKitchenBelongsToTheDragonDenVisit) {
    Boot();
    EnterAndStep(SceneNameType::DragonDen);
    EnterAndStep(SceneNameType::CookFood);
    EnterAndStep(SceneNameType::DragonDen);
    // One move can close one visit and open the next: the exit and duration of DragonDen come
    // before the entry of ElvesHole. GroundBase is still open at the end, so it has an entry only.
    EnterAndStep(SceneNameType::ElvesHole);
    EnterAndStep(SceneNameType::GroundBase);
    std::vector<std::string> expected{"独角兽进入", "点击独角兽做饭的次数", "独角兽退出", "独角兽时长",
                                      "精灵岛进入", "精灵岛退出", "精灵岛时长", "雪国进入"};
    EXPECT_EQ(AnalyticsNames(), expected);
    // A duration event needs a timer started on entry. This error would show that a visit was
    // closed whose timer had not been started.
    EXPECT_FALSE(engine::LogSink::Get().Contains(MyFlurry::kNoTimer, engine::LogLevel::Error));
}

// ---- fitting drop points ----

struct FitCase {
    const char* what;
    Vector3 drop;
    Vector2 fitted;
};

// Adds an item with a box one unit wide to the booted world. Its half width of 0.5 is what the
// horizontal clamps keep clear of the edges.
class MyGlobalFitTest : public PlayWorld {
protected:
    engine::Ref<Goods> goods;
    void SetUp() override {
        PlayWorld::SetUp();
        Boot();
        engine::GameObject* item = Obj("Item");
        auto* box = item->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 1, 1});  // half width 0.5
        goods = item->AddComponent<Goods>();
        // The collider is assigned by hand, as no frame is stepped here that would let Goods
        // start.
        goods->this_Coll = box;
    }
    Vector2 Fit(Vector3 drop) {
        // The item is measured where it is let go.
        goods->transform()->SetPosition(drop);
        return Global()->Fit_InScene(goods.Get(), drop);
    }
};

// Left and right sit at -12 and 12, so the item's centre may go from -11.5 to 11.5. At -11.8 the
// centre is inside, but the item's edge is at -12.3, so it is still moved. The floor at -3 applies
// to the drop point itself, without half the item's height.
TEST_F(MyGlobalFitTest, FitInSceneKeepsTheItemInsideLeftRightAndAboveTheFloor) {
    EnterAndStep(SceneNameType::DragonDen);
    const FitCase cases[] = {
        {"inside", {2, 1, 0}, {2, 1}},
        {"past left", {-13, 1, 0}, {-11.5f, 1}},
        {"half over left", {-11.8f, 1, 0}, {-11.5f, 1}},
        {"past right", {20, 1, 0}, {11.5f, 1}},
        {"below the floor", {0, -8, 0}, {0, -3}},
        {"on the floor", {0, -3, 0}, {0, -3}},
        {"corner", {-40, -40, 0}, {-11.5f, -3}},
    };
    for (const FitCase& c : cases) {
        Vector2 got = Fit(c.drop);
        EXPECT_NEAR(got.x, c.fitted.x, 1e-4) << c.what;
        EXPECT_NEAR(got.y, c.fitted.y, 1e-4) << c.what;
    }
}

TEST_F(MyGlobalFitTest, MissingBoundsSkipTheirClampAndTheFloorIsMinusInfinity) {
    EnterAndStep(SceneNameType::ElvesHole);  // no "Left", no "Right"
    for (Vector3 drop : {Vector3{-500, -500, 0}, Vector3{500, 2, 0}}) {
        Vector2 got = Fit(drop);
        EXPECT_FLOAT_EQ(got.x, drop.x);
        EXPECT_FLOAT_EQ(got.y, drop.y);
    }
    // Only "Right" gone: the left clamp still holds, no floor.
    EnterAndStep(SceneNameType::DragonDen);
    // Bounds are found by name when a location is entered, so the rename takes effect only with
    // the second entry. "Right" supplies the floor as well as the right edge: without it, y -30
    // passes unchanged while x is still clamped to -11.5.
    Global()->allSceneObj.at(SceneNameType::DragonDen)->transform()->Find("Right")->gameObject()->SetName("Gone");
    EnterAndStep(SceneNameType::DragonDen);
    Vector2 got = Fit({-30, -30, 0});
    EXPECT_FLOAT_EQ(got.x, -11.5f);
    EXPECT_FLOAT_EQ(got.y, -30);
    // No current root at all, and no item.
    Global()->ActiveScene_Enum = SceneNameType::None;
    // Setting the enum alone would leave the bounds of DragonDen in place; raising the event makes
    // MyGlobal look them up again and find none. With no bounds left, a null item is accepted and
    // the drop comes back as given.
    MyEvent::Instance()->_LoadSceneDone(SceneNameType::None);
    got = Global()->Fit_InScene(nullptr, {-30, -30, 0});
    EXPECT_FLOAT_EQ(got.x, -30);
    EXPECT_FLOAT_EQ(got.y, -30);
}

TEST_F(MyGlobalFitTest, FitInScreenPullsIntoTheViewAndLiftsALowDrop) {
    // The limits depend on the camera's position, so it is put at the origin, where the view spans
    // -9.6 to 9.6 and -5.4 to 5.4.
    cam->transform()->SetPosition({0, 0, -10});
    auto* box = goods->this_Coll.Get();
    // A drop at x 9.5 is in view, but the item would reach 10, so it is pulled back to 9.6 - 0.5 =
    // 9.1. Vertically a fixed 0.2 above the lower edge is used instead of the item's size, which
    // gives -5.2.
    const FitCase cases[] = {
        {"inside", {1, 1, 0}, {1, 1}},
        {"below the view", {1, -9, 0}, {1, -5.4f + 0.2f}},
        {"past the left edge", {-10, 0, 0}, {-kHalfWidth + 0.5f, 0}},
        {"past the right edge", {9.5f, 0, 0}, {kHalfWidth - 0.5f, 0}},
    };
    for (const FitCase& c : cases) {
        goods->transform()->SetPosition(c.drop);
        Vector2 got = Global()->Fit_InScreen(box, c.drop);
        EXPECT_NEAR(got.x, c.fitted.x, 1e-4) << c.what;
        EXPECT_NEAR(got.y, c.fitted.y, 1e-4) << c.what;
    }
}

// ---- the camera path move ----

TEST_F(MyGlobalTest, MoveYBackBeforeTheFirstEndsKillsItAndReturnsFromWhereItIs) {
    Boot();
    EnterAndStep(SceneNameType::ElvesHole);  // no path: the camera itself moves
    Global()->MoveY(true, 1.0f);
    e.StepSeconds(0.5f);
    // Halfway in time the camera is somewhere between 0 and the full depth of -1.3; the exact
    // value depends on the easing, so only the range is checked.
    float mid = CamPos().y;
    EXPECT_LT(mid, 0);
    EXPECT_GT(mid, -1.3f);
    Global()->MoveY(false, 1.0f);
    e.Step(kDt);
    // If the first move were still running, it would go on pulling the camera below mid. The
    // second move starts from mid and ends at 0, without a jump to -1.3 first.
    EXPECT_GE(CamPos().y, mid);  // heading back up, not on down
    e.StepSeconds(1.1f);
    EXPECT_NEAR(CamPos().y, 0, 1e-4);
}

TEST_F(MyGlobalTest, MoveYWithAPathMovesThePathAndKeepsTheCameraOnIt) {
    Boot();
    EnterAndStep(SceneNameType::Dungeon);
    engine::Transform* camPath = Global()->ActiveScene_Tf()->Find("CamPath");
    // With a path set, MoveY shifts the path and not the camera. The camera's height then has to
    // follow the path at its current x, or the two would drift apart.
    MoveCam::Instance()->SetCamPath_Tf(camPath);
    Global()->MoveY(true, 0.5f);
    e.StepSeconds(0.6f);
    EXPECT_NEAR(camPath->position().y, -1.3f, 1e-4);
    EXPECT_NEAR(CamPos().y, MoveCam::Instance()->GetYPosInLine(), 1e-4);
}

// ---- effects ----

TEST_F(MyGlobalTest, AMissingEffectTemplateReadsNoneAndIsTriedAgain) {
    Boot();
    engine::LogSink::Get().Clear();
    EXPECT_EQ(Global()->Smoke_Food(), nullptr);
    EXPECT_EQ(Global()->UnlockStarEffect(), nullptr);
    EXPECT_TRUE(Logged("Effect/Smoke_Food", engine::LogLevel::Warning));
    // The log is emptied so that the warning found next can only come from the second call. It
    // shows that the failed load is not remembered: a template that becomes available later can
    // still be picked up.
    engine::LogSink::Get().Clear();
    EXPECT_EQ(Global()->Smoke_Food(), nullptr);
    EXPECT_TRUE(Logged("Effect/Smoke_Food", engine::LogLevel::Warning));
}

}  // namespace
