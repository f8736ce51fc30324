// Loads scenename::SceneName in place of the current scene behind a counter
// that climbs one percent per frame towards the load progress.
#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class LoadingScene : public engine::Component {
public:
    static constexpr float kReadyProgress = 0.9f;

    engine::Ref<engine::Slider> processBar;
    engine::Ref<engine::Image> image;

    void Start() override;
    void Update() override;
    int counter() const { return counter_; }

private:
    std::shared_ptr<engine::AsyncOperation> op_;
    int counter_ = 0;
};
