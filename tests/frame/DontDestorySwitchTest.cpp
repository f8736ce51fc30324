/*
 * Drives location switches in a booted game and checks what happens and when: the loading screen,
 * raised events, the change of active location, the back stack, the camera and the stored record.
 * LoadSceneFakeAsync does its first part inside the call and the rest while the engine is stepped,
 * so tests look at the state right after the call and again later. Each raised event keeps its
 * time, its argument and the location active at that moment, which lets a test prove the order.
 * The remaining tests cover static helpers for links, registries, pointer hits and sprites.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/data/UrlGate.h"
#include "frame/AudioManager.h"
#include "services/MyFlurry.h"
#include "tests/frame/SwitchWorld.h"

namespace {

using engine::LogLevel;
// Things happen on frame boundaries, so the time checks allow one frame plus a little rounding.
constexpr double kFrame = 1.0 / 60;

class DontDestorySwitch : public SwitchWorld {};

// Reads what was written to the preferences, not the record in memory, so a test can tell a stored
// value from one that has only been changed. The default keeps the parse valid when nothing is
// stored.
nlohmann::json StoredRecord() { return nlohmann::json::parse(engine::Preferences::Get().GetString("data", "{}")); }

TEST_F(DontDestorySwitch, EnteringFromTheHubFollowsTheTimeline) {
    Boot();
    MyFlurry::InitFirebase();
    e.Step(1.0f / 60);
    // Neither value is one the switch sets itself: the size must change from 5 to 5.4 inside the
    // call, and the x of 2 must turn up as the remembered camera position.
    cam->orthographicSize = 5;
    cam->transform()->SetPosition({2, 0, -10});
    const double t0 = Now();
    Root()->LoadSceneFakeAsync(SceneNameType::Dungeon, true);

    // Inside the call.
    EXPECT_TRUE(Logged("PushSelectRoom   Dungeon", LogLevel::Error));
    // The stack holds the locations to return to. The one being left is pushed, and the one being
    // entered is not on it.
    EXPECT_EQ(Root()->sceneNameLayer, std::vector<SceneNameType>{SceneNameType::SelectRoom});
    EXPECT_EQ(Root()->lastSceneName, SceneNameType::SelectRoom);
    EXPECT_EQ(Root()->nextSceneName, SceneNameType::Dungeon);
    EXPECT_FLOAT_EQ(Root()->sceneCamPos.at(SceneNameType::SelectRoom), 2.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.4f);
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    EXPECT_TRUE(loadingMask->activeSelf());
    ASSERT_EQ(Named("startLoadingScene").size(), 1u);
    EXPECT_EQ(Named("GetMyData").size(), 0u);

    double enabledAt = -1;
    // Four seconds cover the whole sequence: GetMyData at about 1.5 s, the switch-on at 2.5 s,
    // LoadSceneDone one frame later and CloseLoading about half a second after that.
    while (Now() - t0 < 4.0) {
        e.Step(1.0f / 60);
        // Read after each step, so this keeps the time of the first frame in which the new
        // location is on.
        if (enabledAt < 0 && RootOf(SceneNameType::Dungeon)->activeSelf()) enabledAt = Now();
    }
    auto getMyData = Named("GetMyData");
    ASSERT_EQ(getMyData.size(), 1u);
    EXPECT_NEAR(getMyData[0]->time - t0, 1.5, kFrame + 1e-6);
    EXPECT_EQ(getMyData[0]->active, SceneNameType::SelectRoom) << "characters leave the old location";

    EXPECT_NEAR(enabledAt - t0, 2.5, kFrame + 1e-6);
    EXPECT_FALSE(RootOf(SceneNameType::SelectRoom)->activeSelf());
    EXPECT_TRUE(Logged("第一次进入游戏", LogLevel::Error));

    auto done = Named("LoadSceneDone");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->arg, SceneNameType::Dungeon);
    EXPECT_EQ(done[0]->active, SceneNameType::Dungeon);
    EXPECT_NEAR(done[0]->time - enabledAt, kFrame, 1e-6) << "one frame after the switch-on";
    EXPECT_EQ(Music(), "Dungeon_Bg");
    std::vector<std::string> analytics;
    for (const auto& r : engine::Trace::Get().OfKind("analytics")) analytics.push_back(r["name"].get<std::string>());
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), "月宫进入"), analytics.end());

    auto closed = Named("CloseLoading");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]->arg, SceneNameType::Dungeon);
    EXPECT_NEAR(closed[0]->time - done[0]->time, 0.5, kFrame + 1e-6);
    EXPECT_FALSE(loadingMask->activeSelf());
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_FALSE(SaveReadInfo::Instance()->DataInfo()->firstInGame);
    // The fallback is true, so a missing key fails the check: false must really have been written.
    EXPECT_EQ(StoredRecord().value("firstInGame", true), false);
}

TEST_F(DontDestorySwitch, FirstEntryTextOnlyOnTheRecordsFirstSwitch) {
    Boot();
    Switch(SceneNameType::Dungeon, true);
    ASSERT_TRUE(Logged("第一次进入游戏", LogLevel::Error));
    // The log still holds the message from the first switch, which would make the next check fail.
    engine::LogSink::Get().Clear();
    Switch(SceneNameType::DesignWand, true);
    EXPECT_FALSE(Logged("第一次进入游戏", LogLevel::Error));
}

// Param: interstitials loaded when going back.
class DontDestoryGoingBack : public SwitchWorld, public ::testing::WithParamInterface<int> {};

// Runs the same way back with one ad loaded and with none. The ad may delay the loading screen,
// but not the timers that count from the call.
TEST_P(DontDestoryGoingBack, ShowsAnInterstitialWhenOneIsLoaded) {
    const bool withAd = GetParam() > 0;
    Boot();
    Switch(SceneNameType::Dungeon, true);
    // Drops the events of the way in, so the counts below belong to going back alone.
    raised.clear();
    script().adsLoaded = GetParam();
    script().adOpenSeconds = 1.0f;
    const double t0 = Now();
    // With false, None stands for the top of the back stack. SelectRoom is popped inside the call
    // and becomes the next location, which leaves the stack empty.
    Root()->LoadSceneFakeAsync(SceneNameType::None, false);
    EXPECT_EQ(Root()->nextSceneName, SceneNameType::SelectRoom);
    EXPECT_TRUE(Root()->sceneNameLayer.empty());
    EXPECT_TRUE(loadingMask->activeSelf());
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.4f);
    // The mask is up in both cases, but the loading screen itself waits until the ad has closed.
    EXPECT_EQ(loading->gameObject()->activeSelf(), !withAd);
    EXPECT_EQ(Named("startLoadingScene").size(), withAd ? 0u : 1u) << "without an ad it goes on inside the call";
    if (withAd) {
        EXPECT_FLOAT_EQ(AudioManager::Instance()->soundVolume, 0.0f) << "muted while the ad is open";
        // Half of the ad's one second: the sound must still be off and the loading not yet
        // started.
        e.StepSeconds(0.5f);
        EXPECT_TRUE(Named("startLoadingScene").empty());
        EXPECT_FLOAT_EQ(AudioManager::Instance()->soundVolume, 0.0f);
    }
    FinishSwitch();
    auto shown = Named("startLoadingScene");
    ASSERT_EQ(shown.size(), 1u);
    if (withAd) {
        EXPECT_GE(shown[0]->time - t0, 1.0 - 1e-6) << "the switch goes on after the ad closed";
        EXPECT_FLOAT_EQ(AudioManager::Instance()->soundVolume, 1.0f);
    }
    auto getMyData = Named("GetMyData");
    ASSERT_EQ(getMyData.size(), 1u);
    EXPECT_NEAR(getMyData[0]->time - t0, 1.5, kFrame + 1e-6) << "counted from the call, not from the ad";
    EXPECT_EQ(getMyData[0]->active, SceneNameType::Dungeon);
    EXPECT_EQ(Active(), SceneNameType::SelectRoom);
    ASSERT_EQ(Named("CloseLoading").size(), 1u);
    EXPECT_EQ(Named("CloseLoading")[0]->arg, SceneNameType::SelectRoom);
}

INSTANTIATE_TEST_SUITE_P(Ads, DontDestoryGoingBack, ::testing::Values(1, 0));

TEST_F(DontDestorySwitch, BackToNoneWithAnEmptyStackDoesNothing) {
    Boot();
    // The size of 5 and the loaded ad are there to be left alone: resizing the camera to 5.4 or
    // using up the ad would show that the call went on with nothing to go back to.
    cam->orthographicSize = 5;
    script().adsLoaded = 1;
    Root()->LoadSceneFakeAsync(SceneNameType::None, false);
    e.StepSeconds(4.0f);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(loadingMask->activeSelf());
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.0f);
    EXPECT_EQ(script().adsLoaded, 1) << "no ad shown";
    EXPECT_EQ(Active(), SceneNameType::SelectRoom);
    EXPECT_TRUE(Root()->sceneCamPos.empty());
}

TEST_F(DontDestorySwitch, BackStackUnwindsAndCameraXIsRememberedPerLocation) {
    Boot();
    // Each location gets its own x (1, 3, 5) just before it is left, so a position restored to the
    // wrong location would be noticed.
    cam->transform()->SetPosition({1, 0, -10});
    Switch(SceneNameType::Dungeon, true);
    cam->transform()->SetPosition({3, 0, -10});
    Switch(SceneNameType::DragonDen, true);
    cam->transform()->SetPosition({5, 0, -10});
    Switch(SceneNameType::ElvesHole, true);
    // The three locations that were left, oldest first. ElvesHole is the current one and is not on
    // the stack.
    EXPECT_EQ(Root()->sceneNameLayer, (std::vector<SceneNameType>{SceneNameType::SelectRoom, SceneNameType::Dungeon,
                                                                  SceneNameType::DragonDen}));
    e.StepFrames(2);  // the camera placement of the entry runs at the end of its frame

    // Each step back takes the last entry and restores the x saved when that location was left: 5,
    // then 3, then 1.
    Switch(SceneNameType::None, false);
    EXPECT_EQ(Active(), SceneNameType::DragonDen);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 5.0f);
    Switch(SceneNameType::None, false);
    EXPECT_EQ(Active(), SceneNameType::Dungeon);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 3.0f);
    Switch(SceneNameType::None, false);
    EXPECT_EQ(Active(), SceneNameType::SelectRoom);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 1.0f);
    EXPECT_TRUE(Root()->sceneNameLayer.empty());
    // ElvesHole was left only by going back, so leaving in that direction records the camera x
    // too.
    EXPECT_TRUE(Root()->sceneCamPos.count(SceneNameType::ElvesHole));
}

TEST_F(DontDestorySwitch, GoingBackToANamedLocationPopsExactlyOneEntry) {
    Boot();
    Switch(SceneNameType::Dungeon, true);
    Switch(SceneNameType::DragonDen, true);
    // The stack holds SelectRoom and Dungeon at this point. Going back to a named location removes
    // the top entry, Dungeon, even though the target is neither of the two.
    Switch(SceneNameType::ElvesHole, false);
    EXPECT_EQ(Active(), SceneNameType::ElvesHole);
    EXPECT_EQ(Root()->sceneNameLayer, std::vector<SceneNameType>{SceneNameType::SelectRoom});
    // This removes the last entry, so the next call goes back with an empty stack. Unlike None, a
    // named target still switches.
    Switch(SceneNameType::SelectRoom, false);
    Switch(SceneNameType::Dungeon, false);
    EXPECT_EQ(Active(), SceneNameType::Dungeon) << "an empty stack pops nothing and the switch goes on";
    EXPECT_TRUE(Root()->sceneNameLayer.empty());
}

TEST_F(DontDestorySwitch, KitchenSizeFollowsScreenHeightAndIsOneStaysInMemory) {
    Boot();
    Switch(SceneNameType::DragonDen, true);  // the record's first switch stores it
    ASSERT_EQ(StoredRecord().value("isOne", -1), 0);
    struct Row {
        int height;
        float size;
    };
    int entries = 0;
    // The first two rows fit height / 200: 1080 gives 5.4 and 1200 gives 6.0. For 1440 that would
    // be 7.2, but 6.5 is expected, so the size has an upper limit.
    for (Row row : {Row{1080, 5.4f}, Row{1200, 6.0f}, Row{1440, 6.5f}}) {
        SCOPED_TRACE(row.height);
        engine::Screen::Set(row.height * 16 / 9, row.height);
        Root()->LoadSceneFakeAsync(SceneNameType::CookFood, true);
        ++entries;
        EXPECT_NEAR(cam->orthographicSize, row.size, 1e-5);
        // isOne goes up by one for each kitchen entry, and does so inside the call, before any
        // frame is stepped.
        EXPECT_EQ(SaveReadInfo::Instance()->DataInfo()->isOne, entries);
        FinishSwitch();
        EXPECT_NEAR(cam->orthographicSize, row.size, 1e-5);
        // Leaving the kitchen brings the size back to 5.4 at all three heights, and also empties
        // the stack for the next row.
        Switch(SceneNameType::None, false);
        EXPECT_FLOAT_EQ(cam->orthographicSize, 5.4f);
    }
    // Memory holds 3 by now while the stored record still has the 0 from the first switch. The
    // fallback of -1 keeps a missing key from passing as 0.
    EXPECT_EQ(StoredRecord().value("isOne", -1), 0) << "isOne is stored only with the next write";
}

// The parameter is the loading delay in seconds.
class DontDestoryGetMyData : public SwitchWorld, public ::testing::WithParamInterface<float> {};

TEST_P(DontDestoryGetMyData, RaisedOnceFromTheLocationBeingLeft) {
    delayTime = GetParam();
    Boot();
    const double t0 = Now();
    Root()->LoadSceneFakeAsync(SceneNameType::Dungeon, true);
    double enabledAt = -1;
    while (Now() - t0 < 5.0) {
        e.Step(1.0f / 60);
        if (enabledAt < 0 && Active() == SceneNameType::Dungeon) enabledAt = Now();
    }
    auto getMyData = Named("GetMyData");
    ASSERT_EQ(getMyData.size(), 1u);
    EXPECT_EQ(getMyData[0]->active, SceneNameType::SelectRoom);
    ASSERT_EQ(Named("CloseLoading").size(), 1u);
    // The switch-on comes half a second before the delay ends: 1.0 gives 0.5 s and 3.0 gives 2.5
    // s. For 0.5 nothing is left to wait, and one frame passes.
    if (delayTime <= 0.5f) {
        EXPECT_NEAR(enabledAt - t0, kFrame, 1e-6) << "a delay of 0.5 s or less goes on after one frame";
    } else {
        EXPECT_NEAR(enabledAt - t0, delayTime - 0.5, kFrame + 1e-6);
    }
    // With a delay of 1.0 the switch-on at 0.5 s would come before GetMyData is due at 1.5 s. The
    // event is then brought forward to the switch-on and still sees the old location as active.
    // With 3.0 it keeps its own time.
    if (delayTime - 0.5f < DontDestory::kGetMyDataDelay) {
        EXPECT_NEAR(getMyData[0]->time, enabledAt, 1e-9) << "raised at the switch-on, not after it";
    } else {
        EXPECT_NEAR(getMyData[0]->time - t0, 1.5, kFrame + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, DontDestoryGetMyData, ::testing::Values(0.5f, 1.0f, 3.0f));

TEST_F(DontDestorySwitch, EnableSceneKeepsTheLoadingScreenUp) {
    Boot();
    // Turned on by hand, since no switch is running: EnableScene changes the active location but
    // must leave this object as it is.
    loading->gameObject()->SetActive(true);
    Root()->EnableScene(SceneNameType::ElvesHole);
    EXPECT_EQ(Active(), SceneNameType::ElvesHole);
    EXPECT_TRUE(RootOf(SceneNameType::ElvesHole)->activeSelf());
    EXPECT_FALSE(RootOf(SceneNameType::SelectRoom)->activeSelf());
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    // A location without an object is logged as an error, yet the location that was on is still
    // switched off.
    Root()->EnableScene(SceneNameType::Remains);  // never placed, never created
    EXPECT_TRUE(Logged("EnableScene: no location object for Remains", LogLevel::Error));
    EXPECT_FALSE(RootOf(SceneNameType::ElvesHole)->activeSelf());
}

// Replaces the opener with one that records the link and the package, so tests can see what would
// be opened without opening anything.
class DontDestoryLinks : public SwitchWorld {
protected:
    std::vector<std::pair<std::string, std::string>> opened;
    void SetUp() override {
        SwitchWorld::SetUp();
        engine::UrlGate::Get().SetOpener(
            [this](const std::string& url, const std::string& package) { opened.emplace_back(url, package); });
    }
};

TEST_F(DontDestoryLinks, GateLetsOnlyWholeMarketAndWebLinksThrough) {
    struct Row {
        const char* url;
        bool allowed;
    };
    const Row rows[] = {
        {"market://details?id=com.a.b&referrer=x", true},
        {"market://details?id=com.a.b", true},
        {"https://example.com/app?x=1", true},
        {"http://example.com/", true},
        {"intent://details?id=com.a.b#Intent;end", false},
        {"file:///data/data/x", false},
        {"javascript:alert(1)", false},
        {"tel:123", false},
        {"", false},
        {"https://exa mple.com/", false},
    };
    // LinkAllowed is the bare decision; the loop after it checks that OpenMarket_Link acts on it
    // and logs what it drops.
    for (const Row& r : rows) EXPECT_EQ(DontDestory::LinkAllowed(r.url), r.allowed) << r.url;

    for (const char* refused : {"intent://x", "file:///x", "javascript:alert(1)", "tel:123"}) {
        DontDestory::OpenMarket_Link(refused);
        EXPECT_TRUE(Logged(std::string("OpenLink dropped (scheme not allowed): ") + refused, LogLevel::Warning));
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(engine::Trace::Get().OfKind("url").empty()) << "refused links never reach the system gate";

    // An allowed link must arrive at the recorder. This also shows that the empty list above came
    // from the refusals and not from an opener that is never called.
    DontDestory::OpenMarket_Link("market://details?id=com.a.b");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "market://details?id=com.a.b");
}

TEST_F(DontDestoryLinks, PackageLinksNeedAPackageId) {
    struct Row {
        const char* package;
        const char* link;
    };
    // An id needs at least two parts joined by single dots, and its first part may not start with
    // a digit. Capitals, digits and underscores may appear later on. The & and = are refused,
    // which keeps an id from adding parameters to the link.
    const Row rows[] = {{"com.a.b", "market://details?id=com.a.b"},
                        {"com.a_1.B2", "market://details?id=com.a_1.B2"},
                        {"com.a&x=1", ""},
                        {"com", ""},
                        {"1com.a", ""},
                        {"com..a", ""},
                        {"", ""}};
    for (const Row& r : rows) EXPECT_EQ(DontDestory::MarketDetailsLink(r.package), r.link) << r.package;

    DontDestory::OpenMarket_BkgName("com.a&x=1");
    DontDestory::OpenHuaweiMarket("com.a&x=1");
    EXPECT_TRUE(opened.empty());
    DontDestory::OpenMarket_BkgName("com.a.b");
    DontDestory::OpenHuaweiMarket("com.a.b");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], (std::pair<std::string, std::string>{"market://details?id=com.a.b", ""}));
    // Both calls build the same link, but this one also names the market app that should open it.
    EXPECT_EQ(opened[1], (std::pair<std::string, std::string>{"market://details?id=com.a.b", "com.huawei.appmarket"}));
}

TEST_F(DontDestorySwitch, RegistriesSkipHoldersThatWereDestroyed) {
    auto& list = DontDestory::AllFoodTitleColl[FoodEnum::soup];
    // The collection is static and outlives a single test, so entries from elsewhere are removed
    // before counting.
    list.clear();
    engine::GameObject* pooled = Obj("pooled");
    engine::GameObject* kept = Obj("kept");
    auto* a = pooled->AddComponent<engine::BoxCollider>();
    auto* b = kept->AddComponent<engine::BoxCollider>();
    DontDestory::AddEntry(list, a);
    DontDestory::AddEntry(list, b);
    // Adding the same holder again is ignored, so the count below is 2 and not 3.
    DontDestory::AddEntry(list, a);
    ASSERT_EQ(DontDestory::LiveEntries(list).size(), 2u);

    engine::object::Destroy(pooled);  // as the pool's sweep does
    e.Step(1.0f / 60);
    // LiveEntries returns the holders that still exist and also removes the dead ones from the
    // list it is given, as the size check below shows.
    auto live = DontDestory::LiveEntries(list);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], b);
    EXPECT_EQ(list.size(), 1u) << "the dead entry is dropped";
    DontDestory::RemoveEntry(list, b);
    EXPECT_TRUE(DontDestory::LiveEntries(list).empty());
}

}  // namespace

#include "tests/engine/ui/UiTestKit.h"

namespace {

class DontDestoryUiHit : public ui_test::UiFixture {};

TEST_F(DontDestoryUiHit, IgnoreUIObjectsDoNotCountAsHits) {
    struct Row {
        const char* name;
        bool hit;
    };
    // The form without a list skips objects whose name is or ends in IgnoreUI. The form that fills
    // a list reports them all the same.
    for (Row r : {Row{"Panel", true}, Row{"Panel_IgnoreUI", false}, Row{"IgnoreUI", false}}) {
        engine::Image* img = ImageAt(r.name, nullptr, {0, 0}, {100, 100});
        EXPECT_EQ(DontDestory::IsPointerHitUI(ui_test::kCentre), r.hit) << r.name;
        std::vector<engine::RaycastResult> hits;
        EXPECT_TRUE(DontDestory::IsPointerHitUI(ui_test::kCentre, hits)) << "the list form is unfiltered";
        EXPECT_EQ(hits.size(), 1u);
        // Removed at once, so the next row's image is alone under the pointer. One left over would
        // raise the hit count to 2 and could hide a wrong result.
        engine.DestroyImmediate(img->gameObject());
    }
    EXPECT_FALSE(DontDestory::IsPointerHitUI(ui_test::kCentre));
}

}  // namespace

namespace {

TEST(DontDestorySprite, CoversTheWholeTextureAroundItsCentre) {
    engine::Engine e;
    auto texture = engine::Texture2D::Create(4, 2);
    auto sprite = DontDestory::Texture2D2Sprite(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 4, 2}));
    // The pivot is in pixels, not a fraction: half of 4 by 2 is (2, 1).
    EXPECT_EQ(sprite->pivot(), (engine::Vector2{2, 1}));
    EXPECT_EQ(DontDestory::Texture2D2Sprite(nullptr), nullptr);
}

}  // namespace
