/*
 * Plays the loading screen between locations: which page it shows, how its bar fills, how its
 * animations take turns and when the target location comes on. A test boots the shared switch
 * world, starts a switch on the root, steps time and reads scales, active flags and recorded
 * events. The target is switched on once a 2.5 s delay has passed and its template is loaded,
 * whichever comes last. Without a template the player stays in the old location.
 */
#include "services/LoadingPromoPage.h"
#include "services/PromoIconManager.h"
#include "tests/frame/SwitchWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class LoadingScreen : public SwitchWorld {
protected:
    // Both pages are shown and hidden by scale, not by their active flags. Besides reporting the
    // promo page, this checks that the other one has the opposite scale.
    bool PromoShown() {
        engine::Transform* ad = loading->transform()->Find("ADPanel");
        engine::Transform* panel = loading->transform()->Find("LoadingPanel");
        bool promo = ad->localScale() == engine::Vector3{1, 1, 1};
        EXPECT_EQ(panel->localScale(), promo ? (engine::Vector3{0, 0, 0}) : (engine::Vector3{1, 1, 1}));
        return promo;
    }
};

TEST_F(LoadingScreen, PromoPageAtMostEverySecondShowingAndOnlyWhenTheFeedIsReady) {
    Boot();
    auto* page = loading->transform()->Find("ADPanel")->gameObject()->AddComponent<LoadingPromoPage>();
    loading->loadingPage = page;
    int pages = 0;
    struct Row {
        bool feedReady;
        bool promo;
    };
    // The third showing is a promo turn without a ready feed.
    const Row rows[] = {{true, true}, {true, false}, {false, false}, {true, false}, {true, true}};
    // Boot starts in SelectRoom, so Dungeon comes first and each switch leads to a different
    // location.
    SceneNameType targets[] = {SceneNameType::Dungeon, SceneNameType::SelectRoom};
    int i = 0;
    // A missed promo turn is not made up: showing 3 has no feed, and showing 4 is still an
    // ordinary turn although the feed is ready. The expected page count runs 1, 1, 1, 1, 2.
    for (const Row& r : rows) {
        SCOPED_TRACE(i);
        PromoIconManager::Instance()->ready = r.feedReady;
        Root()->LoadSceneFakeAsync(targets[i++ % 2], true);
        EXPECT_EQ(PromoShown(), r.promo);
        if (r.promo) ++pages;
        EXPECT_EQ(page->showCount, pages);
        // Lets the switch run to its end before the next one starts.
        FinishSwitch();
    }
}

TEST_F(LoadingScreen, BarFillsOverThreeSeconds) {
    Boot();
    // Filled beforehand, so the zero read below shows that the switch resets the bar.
    bar->SetFillAmount(1);
    Root()->LoadSceneFakeAsync(SceneNameType::Dungeon, true);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    e.StepSeconds(1.5f);
    EXPECT_GT(bar->fillAmount(), 0.0f);
    EXPECT_LT(bar->fillAmount(), 1.0f);
    // Brings the total to 3.1 s, just past the full fill time.
    e.StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(LoadingScreen, AnimationsPlayInTurnWithASmokePuffOffThePromoTurn) {
    Template("Effect/Smoke_UI", R"({"name": "Smoke_UI"})");
    Boot();
    // Counts only active puffs, and checks the depth of each on the way.
    auto puffs = [this] {
        int n = 0;
        for (const auto& child : loading->gameObject()->children())
            if (child->name() == "Smoke_UI(Clone)" && child->activeSelf()) {
                ++n;
                EXPECT_FLOAT_EQ(child->transform()->localPosition().z, -15.0f);
            }
        return n;
    };
    // There are four animations, 0 to 3, so the third call reaches the last and the fourth wraps
    // to 0.
    const int expected[] = {1, 2, 3, 0, 1};
    for (int want : expected) {
        loading->EndPlay();
        EXPECT_EQ(loading->AniID, want);
    }
    EXPECT_EQ(puffs(), 5) << "one puff per ended animation";
    loading->isad = true;
    // Old puffs are switched off so that one made or reused by the next call would stand out as
    // active.
    for (const auto& child : loading->gameObject()->children())
        if (child->name() == "Smoke_UI(Clone)") child->SetActive(false);
    loading->EndPlay();
    EXPECT_EQ(puffs(), 0) << "no puff on the promo page";
}

// Param: frames the template load takes.
class LoadingFirstVisit : public SwitchWorld, public ::testing::WithParamInterface<int> {};

TEST_P(LoadingFirstVisit, TargetWaitsForBothTheDelayAndItsTemplate) {
    Template("SceneObjs/Remains", R"({"name": "Remains", "children": [{"name": "Left"}, {"name": "Right"}]})");
    Boot();
    engine::Resources::Get().SetAsyncLatency(GetParam());
    // The location must not exist yet, or the template load would not be put to the test.
    ASSERT_FALSE(Global()->allSceneObj.count(SceneNameType::Remains));
    const double t0 = Now();
    Root()->LoadSceneFakeAsync(SceneNameType::Remains, true);
    double enabledAt = -1;
    engine::Ref<engine::GameObject> created;
    while (Now() - t0 < 10 && enabledAt < 0) {
        e.Step(1.0f / 60);
        if (!created && Global()->allSceneObj.count(SceneNameType::Remains)) {
            created = RootOf(SceneNameType::Remains);
            // Being switched off is required only before the delay ends. With the slow load the
            // object appears at about 4 s and may be switched on in the same frame.
            if (Now() - t0 < 2.5 - 1e-6) {
                EXPECT_FALSE(created->activeSelf()) << "created switched off";
            }
            EXPECT_EQ(created->transform()->parent(), Global()->transform());
        }
        if (Active() == SceneNameType::Remains) enabledAt = Now();
    }
    ASSERT_TRUE(created);
    const double loadSeconds = GetParam() * kFrame;
    // With 2 frames of latency the 2.5 s delay decides; with 240 frames the load takes 4 s and
    // decides. Two frames of slack cover the stepping.
    EXPECT_NEAR(enabledAt - t0, std::max(2.5, loadSeconds), 2 * kFrame + 1e-6);
    EXPECT_TRUE(created->activeSelf());
    FinishSwitch();

    // The created location stays for the run and is not made again.
    Switch(SceneNameType::None, false);
    // The second visit has to find the object made by the first.
    Switch(SceneNameType::Remains, true);
    EXPECT_EQ(RootOf(SceneNameType::Remains), created.Get());
    EXPECT_TRUE(created->activeSelf());
}

// One load much shorter than the delay and one longer, so each of the two conditions is once the
// last to be met.
INSTANTIATE_TEST_SUITE_P(Latency, LoadingFirstVisit, ::testing::Values(2, 240));

TEST_F(LoadingScreen, MissingTemplateStaysInTheLocationItLeft) {
    Boot();
    // No template is registered for this location, yet the switch must still come to an end.
    Switch(SceneNameType::GroundBase, true);
    EXPECT_TRUE(Logged("Loading: no location object or template for GroundBase", engine::LogLevel::Error));
    EXPECT_EQ(Active(), SceneNameType::SelectRoom);
    EXPECT_TRUE(RootOf(SceneNameType::SelectRoom)->activeSelf());
    EXPECT_FALSE(loadingMask->activeSelf()) << "touches come back";
    ASSERT_EQ(Named("CloseLoading").size(), 1u);
    // The closing event names the location the player is really in, not the one that was asked
    // for.
    EXPECT_EQ(Named("CloseLoading")[0]->arg, SceneNameType::SelectRoom);
}

TEST_F(LoadingScreen, RoutineSurvivesTheScreenSwitchedOff) {
    Boot();
    Root()->LoadSceneFakeAsync(SceneNameType::Dungeon, true);
    e.StepSeconds(0.2f);
    // The switch must not depend on this object staying active, or the target would never be
    // entered.
    loading->gameObject()->SetActive(false);
    FinishSwitch();
    EXPECT_EQ(Active(), SceneNameType::Dungeon);
    EXPECT_EQ(Named("CloseLoading").size(), 1u);
}

}  // namespace
