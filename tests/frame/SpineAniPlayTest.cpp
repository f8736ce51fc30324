/*
 * Checks the pages of a comic: how a page enters, when it plays, and what its end sets off. A page
 * hangs under a parent whose name decides the side it comes from, and its skeleton sits on a child
 * object. When a page ends it switches on the next one; with no next page, the watched flag is
 * stored and the "Loading" scene loads. The fixture counts those loads and can read both the
 * record in memory and the stored text.
 */
#include "frame/SpineAniPlay.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/data/Preferences.h"
#include "engine/media/SkeletonDataAsset.h"
#include "frame/SaveReadInfo.h"
#include "play/SceneProperty.h"

using namespace engine;

namespace {

class SpineAniPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::Install(nullptr);
        Screen::Set(1920, 1080);
        // The builder makes an empty scene; its counter is how the tests see that the comic moved
        // on.
        e.RegisterSceneBuilder("Loading", [this](Scene&) {
            ++loadingLoads;
            return true;
        });
        e.RegisterSceneBuilder("Comic", [](Scene&) { return true; });
        e.LoadSceneNow("Comic");
        GameObject* camObj = e.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->SetPosition({0, 0, -10});
        camObj->AddComponent<Camera>()->orthographicSize = 5.4f;
        SceneProperty::Instance()->SetMainCam_Func = [] { return Camera::main(); };
        data = SkeletonDataAsset::Create("page", {{"animation", 1.0f}});
    }

    // A page under `parentName`, switched off until `active`.
    SpineAniPlay* Page(const std::string& name, const std::string& parentName, bool active, bool playsItself = false) {
        GameObject* parent = e.CreateObject(parentName);
        GameObject* page = e.CreateObject(name, parent->transform());
        // Off until the caller has set fields such as IsMove or closeBtn, which must be in place
        // when the page becomes active.
        page->SetActive(false);
        // The x of 2 is the resting place that a sliding page has to return to.
        page->transform()->SetLocalPosition({2, 1, 0});
        GameObject* art = e.CreateObject("art", page->transform());
        auto* ani = art->AddComponent<SkeletonAnimation>();
        ani->SetSkeletonDataAsset(data);
        // With a name set here the skeleton plays by itself, without a call to PlaySpineAni.
        if (playsItself) ani->SetAnimationName("animation");
        auto* p = page->AddComponent<SpineAniPlay>();
        if (active) page->SetActive(true);
        return p;
    }

    MyDataInfo* Record() { return SaveReadInfo::Instance()->DataInfo(); }
    // Searches the raw stored text, so it depends on the record being written without a space
    // after the colon. Record() reads the copy in memory, which can be ahead of this.
    bool StoredWatched() {
        return Preferences::Get().GetString("data").find("\"watchedOPAnim\":true") != std::string::npos;
    }

    Engine e;
    std::shared_ptr<SkeletonDataAsset> data;
    int loadingLoads = 0;
};

TEST_F(SpineAniPlayTest, MovingPageUnderRightParentSlidesInFromOffScreenThenPlays) {
    SpineAniPlay* page = Page("1-2", "_2", false);
    page->IsMove = true;
    page->gameObject()->SetActive(true);
    e.Step(1.0f / 60);
    // Half the view (9.6 at 16:9 and size 5.4) plus 5.4 to the right.
    EXPECT_NEAR(page->startX, 15.0f, 1e-3);
    // The slide has already begun in this first frame, hence the wide tolerance; startX holds the
    // exact start.
    EXPECT_NEAR(page->transform()->localPosition().x, 15.0f, 0.5f);
    EXPECT_FLOAT_EQ(page->MoveX, 2);
    ASSERT_TRUE(page->skeletonAnimation);
    // Nothing may play on the track while the page is still sliding.
    EXPECT_EQ(page->skeletonAnimation->state().GetCurrent(0), nullptr);
    // Together with the first frame this is long enough for the slide to end and the animation to
    // begin.
    e.StepSeconds(0.55f);
    EXPECT_NEAR(page->transform()->localPosition().x, 2.0f, 1e-3);
    auto current = page->skeletonAnimation->state().GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animationName(), "animation");
}

TEST_F(SpineAniPlayTest, LeftParentStartsHalfAScreenPlusOffsetToTheLeft) {
    SpineAniPlay* page = Page("x", "_1", true);
    e.Step(1.0f / 60);
    EXPECT_NEAR(page->startX, -15.0f, 1e-3);
    // Not moving: it stays where the scene put it.
    EXPECT_FLOAT_EQ(page->transform()->localPosition().x, 2);
}

TEST_F(SpineAniPlayTest, LastAnimatedPageStoresTheFlagHalfASecondAfterItsEndAndLoads) {
    SpineAniPlay* page = Page("1-1", "_1", true);
    e.Step(1.0f / 60);
    // Changed in memory only; it must reach the store later, along with the flag.
    Record()->PlayCount = 1;
    page->PlaySpineAni();
    e.StepSeconds(1.0f);
    // The animation has ended; the flag waits half a second.
    EXPECT_FALSE(StoredWatched());
    EXPECT_EQ(loadingLoads, 0);
    // The checks at 1.4 and 1.6 seconds bracket the expected 1.5: one second of animation and half
    // a second of waiting.
    e.StepSeconds(0.4f);
    EXPECT_FALSE(StoredWatched());
    e.StepSeconds(0.2f);
    EXPECT_TRUE(StoredWatched());
    EXPECT_NE(Preferences::Get().GetString("data").find("\"PlayCount\":1"), std::string::npos);
    // The load takes effect in a later frame than the write, so one more step is needed.
    e.Step(1.0f / 60);
    EXPECT_EQ(loadingLoads, 1);
}

TEST_F(SpineAniPlayTest, PageNamedEnd4OnlyEnablesItsCloseButton) {
    SpineAniPlay* page = Page("end4", "_1", false, true);
    GameObject* btnObj = e.CreateObject("close");
    auto* btn = btnObj->AddComponent<Button>();
    btn->SetEnabled(false);
    page->closeBtn = btn;
    page->gameObject()->SetActive(true);
    // Two seconds exceed the 1.5 after which another last page would have stored the flag and
    // loaded.
    e.StepSeconds(2.0f);
    EXPECT_TRUE(btn->enabled());
    EXPECT_FALSE(Record()->watchedOPAnim);
    EXPECT_EQ(loadingLoads, 0);
}

TEST_F(SpineAniPlayTest, EndingPageSwitchesOnTheNextAndAStillNextPagePlaysAtOnce) {
    SpineAniPlay* first = Page("1-1", "_1", true);
    SpineAniPlay* second = Page("1-2", "_1", false);
    // The second page is inactive and has run no frame, so its skeleton must be found as it is
    // switched on.
    first->nextGameObj = second->gameObject();
    e.Step(1.0f / 60);
    first->PlaySpineAni();
    e.StepSeconds(1.05f);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    ASSERT_TRUE(second->skeletonAnimation) << "looked up before the page's first frame";
    auto current = second->skeletonAnimation->state().GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animationName(), "animation");
    // The second page ends, with nothing after it: the comic is done.
    e.StepSeconds(1.7f);
    EXPECT_TRUE(StoredWatched());
}

TEST_F(SpineAniPlayTest, PageWithoutAnimationPopsInByScaleThenShowsTheNext) {
    SpineAniPlay* page = Page("pop", "_3", true);
    // The page still has a skeleton child, so this flag and not a missing animation selects the
    // scale effect.
    page->isNoSpineAni = true;
    page->transform()->SetLocalScale({0, 0, 1});
    GameObject* next = e.CreateObject("next");
    next->SetActive(false);
    page->nextGameObj = next;
    e.Step(1.0f / 60);
    page->PlaySpineAni();
    // The pop is still under way at 0.5 seconds and finished by 1.1, and only then may the next
    // object appear.
    e.StepSeconds(0.5f);
    EXPECT_FALSE(next->activeSelf());
    e.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(page->transform()->localScale().x, 1);
    EXPECT_TRUE(next->activeSelf());
}

}  // namespace
