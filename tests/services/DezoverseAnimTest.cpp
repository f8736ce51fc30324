/*
 * Plays the logo animation in a small hand-built scene and checks when the picture appears, when
 * the logo hides itself and how often the finish callback runs. SetUp builds the hidden logo, and
 * Anim() hooks the shared finished counter to it. The animation then ends either because the
 * scripted video length runs out or because Skip is called. Both ends must hide the logo and count
 * one finish.
 */
#include "engine/asset/SceneReader.h"
#include "engine/audio/Audio.h"
#include "services/DezoverseAnim.h"
#include "services/Registration.h"
#include "tests/services/ServiceTestBase.h"

namespace {

constexpr float kDt = 0.05f;

// The title scene's logo: a hidden root with "bg" and "video" children.
class DezoverseAnimTest : public ServiceTestBase {
protected:
    engine::GameObject* logo = nullptr;
    engine::GameObject* video = nullptr;
    int finished = 0;

    void SetUp() override {
        ServiceTestBase::SetUp();
        e.LoadSceneNow("Start");
        // This camera carries no AudioListener, which is what makes PlayAnim add one to the logo
        // in the listener test.
        e.CreateObject("Main Camera");
        logo = e.CreateObject("DezoverseLogo");
        e.CreateObject("bg", logo->transform());
        video = e.CreateObject("video", logo->transform());
        logo->AddComponent<DezoverseAnim>();
        // Hidden from the start, so Instance has to find an inactive object and PlayAnim has to
        // switch it on.
        logo->SetActive(false);
    }
    DezoverseAnim* Anim() {
        DezoverseAnim* a = DezoverseAnim::Instance();
        // The counter is added only while onAnimFin is empty. Calling Anim() twice therefore does
        // not make one finish count as two.
        if (a && a->onAnimFin.empty()) a->onAnimFin.Add("test", [this] { ++finished; });
        return a;
    }
};

}  // namespace

TEST_F(DezoverseAnimTest, InstanceFindsTheHiddenLogoOnARootOfTheActiveScene) {
    DezoverseAnim* a = DezoverseAnim::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject(), logo);
    // The object is gone before the next line runs, so Instance must search again and not hand out
    // the component it found earlier.
    engine::object::DestroyImmediate(logo);
    EXPECT_EQ(DezoverseAnim::Instance(), nullptr);
    EXPECT_TRUE(Logged("DezoverseAnim: no root object of the active scene holds the logo video",
                       engine::LogLevel::Error));
}

TEST_F(DezoverseAnimTest, ThePictureShowsAtOnePointFiveAfterATenthAndTurnsOpaqueAFrameLater) {
    script().logoVideoSeconds = 2;
    DezoverseAnim* a = Anim();
    a->PlayAnim();
    EXPECT_TRUE(logo->activeSelf());
    EXPECT_EQ(video->transform()->localScale().x, 0);
    EXPECT_EQ(a->alpha, 0);
    e.Step(kDt);
    EXPECT_EQ(video->transform()->localScale().x, 0) << "0.05 s: still hidden";
    // The second step reaches 0.1 s, when the scale jumps from 0 to 1.5; alpha follows one step
    // later.
    e.Step(kDt);
    EXPECT_EQ(video->transform()->localScale().x, 1.5f);
    EXPECT_EQ(video->transform()->localScale().z, 1.5f);
    EXPECT_EQ(a->alpha, 0) << "opaque only one frame after the scale";
    e.Step(kDt);
    EXPECT_EQ(a->alpha, 1);
    // Three steps made 0.15 s, so this ends near 1.95 s of the 2 s video. The next 0.1 s passes
    // the end with a step to spare, as 0.05 is not exact in binary.
    e.StepSeconds(1.8f, kDt);
    EXPECT_EQ(finished, 0);
    e.StepSeconds(0.1f, kDt);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(logo->activeSelf());
    e.StepSeconds(1, kDt);
    EXPECT_EQ(finished, 1);
}

TEST_F(DezoverseAnimTest, AZeroLengthLogoEndsOnTheNextFrame) {
    script().logoVideoSeconds = 0;
    Anim()->PlayAnim();
    EXPECT_EQ(finished, 0);
    e.Step(kDt);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(logo->activeSelf());
    // Half a second runs past the 0.1 s scale step and the alpha step after it, which are still
    // due although the video has already ended.
    e.StepSeconds(0.5f, kDt);
    EXPECT_EQ(finished, 1) << "the later picture steps only touch the hidden object";
}

TEST_F(DezoverseAnimTest, ATapOnBgSkipsTheLogoOnceAndOnlyAfterItWasSetUp) {
    script().logoVideoSeconds = 3;
    DezoverseAnim* a = Anim();
    a->Skip();
    EXPECT_EQ(finished, 0) << "the tap is wired by the set-up";
    a->PlayAnim();
    e.Step(kDt);
    a->Skip();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(logo->activeSelf());
    a->Skip();
    // Four seconds outlast the scripted 3 s, so the video's own end would fall in this stretch.
    e.StepSeconds(4, kDt);
    EXPECT_EQ(finished, 1) << "neither a second tap nor the video's end raises again";
}

TEST_F(DezoverseAnimTest, AnAudioListenerIsAddedOnlyWhenTheSceneHasNone) {
    Anim()->PlayAnim();
    EXPECT_NE(logo->GetComponent<engine::AudioListener>(), nullptr);

    // A second engine provides a scene that already has a listener. While it lives, Instance is
    // expected to look in its scene and not in that of the fixture's engine.
    engine::Engine other;
    other.LoadSceneNow("Start");
    other.CreateObject("Main Camera")->AddComponent<engine::AudioListener>();
    engine::GameObject* second = other.CreateObject("DezoverseLogo");
    second->AddComponent<DezoverseAnim>();
    DezoverseAnim::Instance()->PlayAnim();
    EXPECT_EQ(second->GetComponent<engine::AudioListener>(), nullptr);
}

TEST_F(DezoverseAnimTest, TheScenarioRunnerPlaysAndSkipsTheLogoByMethodName) {
    RegisterServiceStandIns();
    script().logoVideoSeconds = 5;
    // Called only to hook the counter; the methods below are then looked up by their text names on
    // the object.
    Anim();
    std::string error;
    ASSERT_TRUE(engine::CallMethodByName(*logo, "PlayAnim", nullptr, &error)) << error;
    ASSERT_TRUE(engine::CallMethodByName(*logo, "Skip", nullptr, &error)) << error;
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(logo->activeSelf());
}
