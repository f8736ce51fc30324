// An eye that blinks now and then: 0.2 s closed, then at least 0.2 s open;
// one blink in four follows the last one at once, the others after 2 to 4 s.
#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/SpriteRenderer.h"

class EyeBlink : public engine::Component {
public:
    static constexpr float kClosedSeconds = 0.2f;
    static constexpr float kOpenSeconds = 0.2f;

    engine::Ref<engine::SpriteRenderer> eye_SR;
    std::shared_ptr<engine::Sprite> closeEye_Spr;
    // Taken from eye_SR the first time the component is enabled.
    std::shared_ptr<engine::Sprite> openEye_Spr;
    bool isInited = false;

    // Enabling restarts the blinking from the open eye.
    void OnEnable() override;
    void OnDisable() override;
    void Init();

private:
    engine::Routine Blink();
    void Show(const std::shared_ptr<engine::Sprite>& picture);
    engine::Coroutine blink_;
};
