// The hint pop-ups: one full-screen picture per hint scroll over a dark mask;
// a tap on the mask closes it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/data/Enum.h"
#include "frame/MonoSingleton.h"

class GlobalHint : public MonoSingleton<GlobalHint> {
public:
    PP_NESTED_ENUM(HintType, Patchment, Reel_Blue, Reel_Yellow, Reel_Purple);

    engine::Ref<engine::Image> darkMask_Img;
    std::vector<engine::Ref<engine::GameObject>> hintObjs;
    engine::Ref<engine::GameObject> showedObj;
    engine::Tween scaleTween;
    engine::Color startDarkMaskColor;
    bool canClick = true;

    // Takes the mask's scene colour and makes a tap on the mask close the pop-up.
    void Start() override;
    void OnDestroy() override;
    // Ignored while a pop-up is closing. A show while another pop-up is up
    // switches that one off first, so at most one is ever on.
    void ShowHint(bool isShow, HintType hintType, std::optional<engine::Color> colour = std::nullopt);

private:
    engine::Button* MaskButton() const;
    void SetMaskColour(engine::Color c);
};
