/*
 * Drives a tap button and a loading screen through whole engine frames and checks what they leave
 * behind. The button tests put touches into the shared InputFeed, step the engine and count
 * listener calls. The loading test scripts a load's progress, names the target in the static
 * scenename::SceneName and steps until the loader is gone.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "frame/LoadingScene.h"
#include "frame/ModelButton.h"
#include "frame/scenename.h"

using namespace engine;

namespace {

class ModelButtonTest : public ::testing::Test {
protected:
    Engine engine;
    ModelButton* button = nullptr;
    int clicks = 0;
    void SetUp() override {
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 5.4f;
        cam->transform()->SetPosition({0, 0, -10});
        GameObject* go = engine.CreateObject("Btn");
        // Kept off during set-up, so the button first becomes active with its space and listener
        // in place.
        go->SetActive(false);
        go->AddComponent<BoxCollider>();
        button = go->AddComponent<ModelButton>();
        button->_space = ModelButton::_Space::_3D;
        button->MyOnClick.AddListener("count", [this] { ++clicks; });
        go->SetActive(true);
    }
    // The touch stays in the feed for exactly one frame; without the clear, the next call would
    // present two touches at once.
    void Touch(int finger, TouchPhase phase, Vector2 pos) {
        InputFeed::Get().touches.push_back({finger, phase, pos, {}});
        engine.Step(1.0f / 60);
        InputFeed::Get().touches.clear();
    }
};

TEST_F(ModelButtonTest, AFingerThatBeganOnTheObjectClicksWhereverItEnds) {
    // The camera is centred on x 0, y 0, so this point looks straight at the button, which is
    // never moved.
    Vector2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
    Touch(3, TouchPhase::Began, centre);
    EXPECT_EQ(button->heldFinger(), 3);
    Touch(3, TouchPhase::Moved, {10, 10});
    Touch(3, TouchPhase::Ended, {10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->heldFinger(), ModelButton::kNoFinger);
    EXPECT_TRUE(LogSink::Get().Contains("3尝试成功！！"));
}

TEST_F(ModelButtonTest, AFingerThatBeganElsewhereNeverClicks) {
    Touch(1, TouchPhase::Began, {10, 10});
    Touch(1, TouchPhase::Ended, {Screen::width() / 2.0f, Screen::height() / 2.0f});
    EXPECT_EQ(clicks, 0);
}

TEST(ModelButtonSpaceTest, KeepsOnlyTheColliderOfItsSpace) {
    Engine engine;
    GameObject* go = engine.CreateObject("Btn");
    go->SetActive(false);
    go->AddComponent<BoxCollider2D>();
    go->AddComponent<ModelButton>()->_space = ModelButton::_Space::_3D;
    go->SetActive(true);
    EXPECT_EQ(go->GetComponent<BoxCollider2D>(), nullptr);
}

TEST(LoadingSceneTest, TheCounterClimbsOnePerFrameAndWaitsForTheLoad) {
    Engine engine;
    engine.RegisterSceneBuilder("Next", [](Scene&) { return true; });
    // Sixty entries of 0.45 and a final 0.9 give a load of 61 steps that stalls long enough to see
    // the counter wait.
    std::vector<float> progress(60, 0.45f);
    progress.push_back(0.9f);
    engine.ScriptSceneLoad("Next", static_cast<int>(progress.size()), progress);
    scenename::SceneName = "Next";
    GameObject* go = engine.CreateObject("Loader");
    auto* img = go->AddComponent<Image>();
    auto* loader = go->AddComponent<LoadingScene>();
    loader->image = Ref<Image>(img);
    // 58 frames are more than the 45 the counter needs and fewer than the 60 stalled entries.
    engine.StepFrames(58);
    EXPECT_EQ(loader->counter(), 45) << "the counter waits at the progress in whole percent";
    EXPECT_NEAR(img->color().a, 0.45f, 1e-6f);
    Ref<LoadingScene> ref(loader);
    // The limit of 200 frames turns a load that never finishes into a failure instead of a hang.
    for (int f = 0; f < 200 && ref; ++f) engine.Step(1.0f / 60);
    EXPECT_TRUE(ref.IsNone()) << "the scene was replaced once the counter reached 100";
    EXPECT_NE(engine.GetSceneByName("Next"), nullptr);
    EXPECT_TRUE(LogSink::Get().Contains("1111111112"));
    // The name is static and would otherwise carry over into later tests.
    scenename::SceneName.clear();
}

}  // namespace
