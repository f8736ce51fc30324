/*
 * Switches between panel tabs by button. Start puts a click listener on the buttons and opens the
 * first tab; later clicks go through OnTitleClick, which does not reopen the current tab, to
 * SwitchTitle, which restarts the scale tweens and swaps the visible content. Buttons, contents
 * and tweens are matched by index, and OnDestroy takes the listeners off again.
 */
#include "characters/wand/DW_BanshiTitle.h"

#include "engine/tween/Shortcuts.h"
#include "frame/DontDestory.h"

void DW_BanshiTitle::Start() {
    scaleTweens.assign(titleButtons.size(), engine::Tween{});
    engine::Ref<DW_BanshiTitle> self(this);
    for (std::size_t i = 0; i < titleButtons.size(); ++i) {
        engine::Button* button = titleButtons[i].Get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        button->onClick.AddListener(engine::ListenerKey{GetHandle(), "DW_BanshiTitle.OnTitleClick"}, [self, index] {
            if (DW_BanshiTitle* title = self.Get()) title->OnTitleClick(index);
        });
    }
    // Called directly because lastCLickIndex starts at 0, and OnTitleClick would take tab 0 as
    // already open.
    SwitchTitle(0);
}

void DW_BanshiTitle::OnDestroy() {
    for (auto& ref : titleButtons)
        if (engine::Button* button = ref.Get()) button->onClick.runtime.RemoveOwner(GetHandle());
}

void DW_BanshiTitle::OnTitleClick(int index) {
    if (DontDestory* root = DontDestory::Instance()) root->PlayClickSound();
    if (index != lastCLickIndex) SwitchTitle(index);
}

void DW_BanshiTitle::SwitchTitle(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= titleButtons.size()) {
        engine::LogWarning("DW_BanshiTitle.SwitchTitle: no tab " + std::to_string(index));
        return;
    }
    if (scaleTweens.size() < titleButtons.size()) scaleTweens.resize(titleButtons.size());
    lastCLickIndex = index;
    for (std::size_t i = 0; i < titleButtons.size(); ++i) {
        // An endless pulse does not finish by itself, so it must be killed before its handle is
        // overwritten.
        scaleTweens[i].Kill();
        if (engine::Button* button = titleButtons[i].Get())
            scaleTweens[i] = engine::tween::Scale(button->transform(), 1.0f, kResetSeconds);
    }
    if (engine::Button* chosen = titleButtons[index].Get()) {
        scaleTweens[index].Kill();
        // Swings between the button's current scale and 1.25, half a second each way, until the
        // next switch.
        scaleTweens[index] = engine::tween::Scale(chosen->transform(), kPulseScale, kPulseSeconds)
                                 .SetEase(engine::Ease::InOutSine)
                                 .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto& content : chipsContents)
        if (engine::GameObject* go = content.Get()) go->SetActive(false);
    if (static_cast<std::size_t>(index) < chipsContents.size())
        if (engine::GameObject* go = chipsContents[index].Get()) go->SetActive(true);
}
