/*
 * Opens one hint picture at a time with a scale tween, and closes it by shrinking it and hiding
 * the mask behind it. Start must run before the first show, because it stores the mask colour that
 * later calls fall back to. Requests and mask taps both end in ShowHint, where canClick blocks
 * everything from the start of a close until its tween has finished.
 */
#include "play/GlobalHint.h"

#include <string>

#include "characters/BanShi.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "play/MoveCam.h"

namespace {
constexpr float kPopSeconds = 0.3f;
constexpr float kTrayCloseSeconds = 0.2f;
}  // namespace

engine::Button* GlobalHint::MaskButton() const {
    engine::Image* mask = darkMask_Img.Get();
    return mask ? mask->gameObject()->GetComponent<engine::Button>() : nullptr;
}

void GlobalHint::SetMaskColour(engine::Color c) {
    if (engine::Image* mask = darkMask_Img.Get()) mask->SetColor(c);
}

void GlobalHint::Start() {
    engine::Image* mask = darkMask_Img.Get();
    if (!mask) {
        engine::LogWarning("GlobalHint: darkMask_Img is not set; pop-ups show without a mask");
        return;
    }
    startDarkMaskColor = mask->color();
    engine::Button* button = MaskButton();
    if (!button) {
        engine::LogWarning("GlobalHint: the mask has no Button; a pop-up cannot be closed by a tap");
        return;
    }
    // A weak reference, so a tap after the hint object is gone does nothing.
    engine::Ref<GlobalHint> self(this);
    button->onClick.AddListener(engine::ListenerKey{GetHandle(), "GlobalHint.HideHint"}, [self] {
        if (GlobalHint* hint = self.Get()) hint->ShowHint(false, HintType::Patchment);
    });
}

void GlobalHint::OnDestroy() {
    // The button can outlive this object, so its listener is taken off by owner handle.
    if (engine::Button* button = MaskButton()) button->onClick.runtime.RemoveOwner(GetHandle());
    MonoSingleton<GlobalHint>::OnDestroy();
}

void GlobalHint::ShowHint(bool isShow, HintType hintType, std::optional<engine::Color> colour) {
    if (!canClick) return;
    engine::GameObject* next = nullptr;
    if (isShow) {
        // The enum value is the index into hintObjs, so that list must keep the order of HintType.
        const auto index = static_cast<std::size_t>(hintType);
        next = index < hintObjs.size() ? hintObjs[index].Get() : nullptr;
        if (!next) {
            engine::LogError("GlobalHint: no pop-up for " + std::string(engine::EnumName(hintType)));
            return;
        }
    }
    // Reached only once the request is known to be valid; a missing picture leaves the current
    // pop-up and its tween untouched.
    scaleTween.Kill();

    if (isShow) {
        if (BanShi* tray = BanShi::Instance()) tray->CloseBanShi(kTrayCloseSeconds, 0);
        // Asking for the picture already shown skips the switch-off and just replays its growth.
        if (engine::GameObject* old = showedObj.Get(); old && old != next) old->SetActive(false);
        if (engine::Image* mask = darkMask_Img.Get()) {
            mask->gameObject()->SetActive(true);
            mask->SetColor(colour.value_or(startDarkMaskColor));
        }
        showedObj = engine::Ref<engine::GameObject>(next);
        next->SetActive(true);
        next->transform()->SetLocalScale({0, 0, 0});
        scaleTween = engine::tween::Scale(next->transform(), 1.0f, kPopSeconds);
    } else if (engine::GameObject* shown = showedObj.Get()) {
        // Cleared until the shrink ends, so a new show cannot be hidden by this close's callback.
        canClick = false;
        engine::Ref<GlobalHint> self(this);
        scaleTween = engine::tween::Scale(shown->transform(), 0.0f, kPopSeconds).OnComplete([self] {
            GlobalHint* hint = self.Get();
            if (!hint) return;
            if (engine::Image* mask = hint->darkMask_Img.Get()) mask->gameObject()->SetActive(false);
            if (engine::GameObject* obj = hint->showedObj.Get()) obj->SetActive(false);
            hint->SetMaskColour(hint->startDarkMaskColor);
            hint->showedObj.Reset();
            hint->canClick = true;
        });
    } else {
        // Nothing up (or the pop-up is gone): close at once and stay open to requests.
        if (engine::Image* mask = darkMask_Img.Get()) mask->gameObject()->SetActive(false);
        SetMaskColour(startDarkMaskColor);
        showedObj.Reset();
    }

    // The camera is freed as soon as a close begins, not when its tween ends.
    if (MoveCam* cam = MoveCam::Instance()) cam->SetCanUse(!isShow);
}
