/*
 * Starts the load with activation held back and lets the scene switch only once the displayed
 * counter has reached 100.
 */
#include "frame/LoadingScene.h"

#include "frame/scenename.h"

void LoadingScene::Start() {
    engine::LogInfo("1111111112");
    if (scenename::SceneName.empty()) {
        engine::LogWarning("LoadingScene: no scene name to load");
        return;
    }
    op_ = engine::Engine::Current().LoadSceneAsync(scenename::SceneName, false);
    if (op_) op_->allowSceneActivation = false;
}

void LoadingScene::Update() {
    if (!op_ || op_->isDone) return;
    // With activation held, progress counts as complete from kReadyProgress on: 0.5 gives a target
    // of 50, while 0.9 gives 100 instead of 90.
    int target = op_->progress >= kReadyProgress ? 100 : static_cast<int>(op_->progress * 100);
    if (counter_ < target) ++counter_;
    float shown = static_cast<float>(counter_) / 100;
    if (engine::Image* img = image.Get()) {
        engine::Color c = img->color();
        c.a = shown;
        img->SetColor(c);
    }
    if (engine::Slider* bar = processBar.Get()) bar->SetValue(shown);
    if (counter_ >= 100) op_->allowSceneActivation = true;
}
