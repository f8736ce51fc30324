// Fades its picture out over 1 s, then destroys its object.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Image.h"

class LoadingPanel : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    float value() const { return value_; }

private:
    engine::Ref<engine::Image> image_;
    float value_ = 1;
};
