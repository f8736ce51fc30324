// Easing curves of the tween engine. The member order is the integer scene
// data stores, so members are never reordered.
#pragma once

#include <string_view>

#include "engine/data/Enum.h"

namespace engine {

// Unset is a sentinel game code tests for; evaluated it behaves as the default ease.
PP_ENUM(Ease,
        Unset,
        Linear,
        InSine, OutSine, InOutSine,
        InQuad, OutQuad, InOutQuad,
        InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart,
        InQuint, OutQuint, InOutQuint,
        InExpo, OutExpo, InOutExpo,
        InCirc, OutCirc, InOutCirc,
        InElastic, OutElastic, InOutElastic,
        InBack, OutBack, InOutBack,
        InBounce, OutBounce, InOutBounce);

// Overshoot of the Back eases.
constexpr float kBackOvershoot = 1.70158f;

// Project-wide ease of new tweens (OutQuad unless changed). Setting Unset restores OutQuad.
Ease DefaultEase();
void SetDefaultEase(Ease ease);

// Eased fraction for t in [0, 1]; 0 maps to 0 and 1 to 1 for every ease.
// Elastic and Back leave [0, 1] on the way.
float EvaluateEase(Ease ease, float t);

// Scene data: an out-of-range integer or unknown name logs a warning and gives the default ease.
Ease EaseFromInt(int value);
Ease EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
