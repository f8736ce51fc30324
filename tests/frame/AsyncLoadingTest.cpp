/*
 * Drives the AsyncLoading component in an engine with two scenes built in code: "Loading", which
 * holds the loader and its parts, and "Main", the scene it brings in. Each test first scripts how
 * the load of "Main" progresses, then loads "Loading", steps frames and reads the loader's
 * counters, bar and animation. The script has to be set before the loader starts, because the
 * loader begins its load by itself.
 */
#include "frame/AsyncLoading.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Preferences.h"
#include "engine/media/SkeletonDataAsset.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class AsyncLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::Install(nullptr);
        // Runs on each load of the scene, so a test that loads it again gets a new loader and
        // `smoke` then points at the newest template.
        e.RegisterSceneBuilder("Loading", [this](Scene&) {
            GameObject* root = e.CreateObject("Loader");
            GameObject* bar = e.CreateObject("Bar", root->transform());
            GameObject* ani = e.CreateObject("loading", root->transform());
            auto* graphic = ani->AddComponent<SkeletonGraphic>();
            // Each animation lasts half a second, which the completion test relies on for its
            // timing.
            graphic->SetSkeletonDataAsset(SkeletonDataAsset::Create(
                "loading", {{"a0", 0.5f}, {"a1", 0.5f}, {"a2", 0.5f}, {"a3", 0.5f}}));
            smoke = e.CreateObject("Smoke", root->transform());
            // The template stays inactive, so an active smoke object can only be a puff made from
            // it.
            smoke->SetActive(false);
            auto* loader = root->AddComponent<AsyncLoading>();
            loader->image = bar->AddComponent<Image>();
            loader->AniNames = {"a0", "a1", "a2", "a3"};
            loader->UISmoke_Effect = smoke;
            return true;
        });
        e.RegisterSceneBuilder("Main", [this](Scene&) {
            e.CreateObject("MainRoot");
            return true;
        });
    }

    // Frames stepped after the loader's scene was loaded until "Main" is loaded.
    int FramesUntilMain(int limit = 2000) {
        e.LoadSceneNow("Loading");
        for (int frame = 1; frame <= limit; ++frame) {
            e.Step(1.0f / 60);
            if (e.IsSceneLoaded("Main")) return frame;
        }
        // A load that never completes gives -1, which fails the caller's check for a positive
        // count.
        return -1;
    }

    AsyncLoading* Loader() { return e.FindObjectOfType<AsyncLoading>(); }
    // The loader starts in the first frame after its scene loaded.
    AsyncLoading* Boot() {
        e.LoadSceneNow("Loading");
        e.Step(1.0f / 60);
        return Loader();
    }

    Engine e;
    Ref<GameObject> smoke;
};

TEST_F(AsyncLoadingTest, MainNeverActivatesBeforeHundredCountedFrames) {
    // `frames` scripts how long a load takes, while a filled `progress` scripts the values it
    // reports on the way.
    struct Case {
        const char* what;
        int frames;
        std::vector<float> progress;
    };
    const Case cases[] = {
        {"ready at once", 1, {}},
        {"ready after 40 frames", 40, {}},
        {"stuck at 0.3 for 150 frames", 0, std::vector<float>(150, 0.3f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.ScriptSceneLoad("Main", c.frames, c.progress);
        int frames = FramesUntilMain();
        ASSERT_GT(frames, 0);
        // One frame before the load starts, then 100 counted frames at the least.
        EXPECT_GE(frames, 101);
        // The counted frames run alongside the load, so being ready after 40 frames costs no more
        // than being ready at once: both fit within 105.
        if (c.progress.empty()) {
            EXPECT_LE(frames, 105) << "a quick load is not held past the count";
        }
        AsyncLoading* loader = Loader();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->shownProgress, 100);
        // "Main" has to be gone before the next case, or FramesUntilMain would find it loaded
        // after its first step.
        e.UnloadSceneAsync("Main");
        e.StepFrames(2);
    }
}

TEST_F(AsyncLoadingTest, CounterStepsByOneAndWaitsWhileProgressHolds) {
    // 0.3 for 200 frames: the counter climbs to 30 and waits there.
    e.ScriptSceneLoad("Main", 0, std::vector<float>(200, 0.3f));
    AsyncLoading* loader = Boot();
    e.StepFrames(10);
    ASSERT_NE(loader, nullptr);
    // The target jumps straight to 0.3 x 100 = 30, while the shown count is still climbing towards
    // it.
    EXPECT_EQ(loader->targetProgress, 30);
    EXPECT_LE(loader->shownProgress, 9);
    // About 70 frames in, the count has had time to pass 30, and the 200 scripted frames have not
    // run out, so it must be waiting.
    e.StepFrames(60);
    EXPECT_EQ(loader->shownProgress, 30);
    EXPECT_FALSE(e.IsSceneLoaded("Main"));
}

TEST_F(AsyncLoadingTest, BarFillsOverThreeSeconds) {
    // A load this long keeps "Main" from arriving while the bar is measured.
    e.ScriptSceneLoad("Main", 1000);
    AsyncLoading* loader = Boot();
    ASSERT_TRUE(loader && loader->image);
    EXPECT_FLOAT_EQ(loader->image->fillAmount(), 0);
    e.StepSeconds(1.5f);
    EXPECT_GT(loader->image->fillAmount(), 0.05f);
    EXPECT_LT(loader->image->fillAmount(), 0.95f);
    // 1.5 + 1.6 = 3.1 seconds, slightly past the full three, so the bar must have reached its end.
    e.StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(loader->image->fillAmount(), 1);
}

TEST_F(AsyncLoadingTest, AnimationsCycleAndEachEndReleasesASmokePuff) {
    e.ScriptSceneLoad("Main", 100000);
    AsyncLoading* loader = Boot();
    ASSERT_TRUE(loader && loader->loadingAni);
    std::vector<int> ids;
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        // Called directly, so no time has to pass. Starting from index 0, five calls give 1, 2, 3,
        // then wrap to 0 and go on to 1.
        loader->EndPlay(nullptr);
        ids.push_back(loader->AniID);
        names.push_back(loader->loadingAni->state().GetCurrent(0)->animationName());
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "a3", "a0", "a1"}));
    int puffs = 0;
    for (const auto& child : loader->gameObject()->children())
        if (child->name() == "Smoke(Clone)" && child->activeSelf()) {
            ++puffs;
            EXPECT_FLOAT_EQ(child->transform()->localPosition().z, -15);
        }
    EXPECT_GE(puffs, 1);
}

TEST_F(AsyncLoadingTest, AnimationEndComesThroughTheCompletionEvent) {
    e.ScriptSceneLoad("Main", 100000);
    AsyncLoading* loader = Boot();
    ASSERT_TRUE(loader && loader->loadingAni);
    EXPECT_EQ(loader->loadingAni->state().GetCurrent(0)->animationName(), "a0");
    // 0.6 seconds is past the end of "a0" at 0.5 but short of the end of "a1" at 1.0, so exactly
    // one change is expected.
    e.StepSeconds(0.6f);
    EXPECT_EQ(loader->AniID, 1);
    EXPECT_EQ(loader->loadingAni->state().GetCurrent(0)->animationName(), "a1");
}

TEST_F(AsyncLoadingTest, ShortNameListDoesNotIndexPastIt) {
    e.ScriptSceneLoad("Main", 100000);
    AsyncLoading* loader = Boot();
    ASSERT_TRUE(loader);
    loader->AniNames = {"a0", "a1"};
    // Index 1 is the last of the two names, so the next one must wrap by the length of the list
    // and not by the four animations of the asset.
    loader->AniID = 1;
    loader->EndPlay(nullptr);
    EXPECT_EQ(loader->AniID, 0);
    EXPECT_EQ(loader->loadingAni->state().GetCurrent(0)->animationName(), "a0");
}

}  // namespace
