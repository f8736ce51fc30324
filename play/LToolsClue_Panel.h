// The clue picture of a hint-book entry, popped over the book.
#pragma once

#include "engine/core/Core.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class LToolsClue_Panel : public engine::Component {
public:
    engine::Ref<engine::Image> rImg;
    engine::Ref<engine::Button> close_Btn;
    engine::Ref<engine::GameObject> hintPanel;
    engine::Tween scaleTween;

    // Finds "RImg", "closeBtn" and "book"; the close button hides the clue.
    void Awake() override;
    void OnDestroy() override;
    void ShowHint(int index);
    void HideHint();
};
