/*
 * Pops up the clue picture of one hint entry and shrinks it away again. ShowHint takes the picture
 * from the entries held by LToolsHint and grows the book object from nothing. HideHint, which the
 * close button also calls, shrinks it and then switches the whole panel off. Both keep their
 * animation in scaleTween, so each ends the other's before going on.
 */
#include "play/LToolsClue_Panel.h"

#include <string>

#include "engine/tween/Shortcuts.h"
#include "play/LToolsHint.h"

namespace {
constexpr float kShowSeconds = 0.3f;
constexpr float kHideSeconds = 0.2f;
}  // namespace

void LToolsClue_Panel::Awake() {
    if (!rImg) rImg = HintChild<engine::Image>(*this, "RImg");
    if (!close_Btn) close_Btn = HintChild<engine::Button>(*this, "closeBtn");
    if (!hintPanel)
        if (engine::Transform* book = transform()->Find("book")) hintPanel = engine::Ref<engine::GameObject>(book->gameObject());
    if (engine::Button* close = close_Btn.Get()) close->onClick.AddListener(this, &LToolsClue_Panel::HideHint);
}

void LToolsClue_Panel::OnDestroy() {
    if (engine::Button* close = close_Btn.Get()) close->onClick.runtime.RemoveOwner(GetHandle());
}

void LToolsClue_Panel::ShowHint(int index) {
    LToolsHint* hint = LToolsHint::Of(*this);
    // The index is checked before anything changes, so a bad one leaves the panel as it was.
    if (!hint || index < 0 || index >= static_cast<int>(hint->pageInfos.size())) {
        engine::LogWarning("LToolsClue_Panel.ShowHint: no entry " + std::to_string(index));
        return;
    }
    // Switching on first runs the wake-up that finds the parts.
    gameObject()->SetActive(true);
    SetSpriteNativeSize(rImg.Get(), hint->pageInfos[static_cast<std::size_t>(index)].rSpr);
    // A hide that is still shrinking must end here, or its completion would switch off the clue
    // just shown.
    scaleTween.Kill();
    if (engine::GameObject* panel = hintPanel.Get()) {
        panel->transform()->SetLocalScale({0, 0, 0});
        scaleTween = engine::tween::Scale(panel->transform(), 1.0f, kShowSeconds).SetEase(engine::Ease::OutBack);
    }
}

void LToolsClue_Panel::HideHint() {
    scaleTween.Kill();
    engine::GameObject* panel = hintPanel.Get();
    // With no book to shrink there is no animation to wait for, so the panel goes off at once.
    if (!panel) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Ref<LToolsClue_Panel> self(this);
    scaleTween = engine::tween::Scale(panel->transform(), 0.0f, kHideSeconds).OnComplete([self] {
        if (LToolsClue_Panel* clue = self.Get()) clue->gameObject()->SetActive(false);
    });
}
