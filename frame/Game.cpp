/*
 * Runs the scale pops of the panels, keeping one tween slot per panel. ShowHideObj fetches the
 * slot from ScaleTweenOf, kills what is in it and stores the new tween there, so the latest call
 * on a panel wins. The mask is the one Start finds; while it is none, panels pop without it.
 */
#include "frame/Game.h"

#include <algorithm>

#include "frame/AudioManager.h"
#include "frame/FindHelper.h"

namespace {

engine::Ref<engine::GameObject> ChildObject(engine::Transform* parent, const char* name) {
    engine::Transform* child = FindHelper::FindChild(parent, name);
    return child ? child->gameObject() : nullptr;
}

}  // namespace

void Game::Start() {
    endVideo = ChildObject(transform(), "endVideo");
    TimeAD_Panel = ChildObject(transform(), "TimeAD_Panel");
    darkMask02 = ChildObject(transform(), "Mask");
}

// The returned reference points into scaleTweens_, so it holds only until the next call, which may
// erase or append entries. Slots whose panel is gone are dropped first; a new panel gets an empty
// tween.
engine::Tween& Game::ScaleTweenOf(engine::GameObject* panel) {
    std::erase_if(scaleTweens_, [](const auto& entry) { return entry.first.IsNone(); });
    for (auto& [owner, tween] : scaleTweens_)
        if (owner.Get() == panel) return tween;
    scaleTweens_.emplace_back(engine::Ref<engine::GameObject>(panel), engine::Tween{});
    return scaleTweens_.back().second;
}

void Game::ShowHideObj(engine::GameObject* panel, bool isShow, CallBack<> finishHide) {
    if (!panel) {
        engine::LogWarning("ShowHideObj: no panel");
        return;
    }
    AudioManager::Instance()->PlaySound(SoundType::closeBanshi);
    engine::Tween& scaleTween = ScaleTweenOf(panel);
    // A pop still running on this panel is dropped, never completed, so a
    // hide's finishHide cannot fire after the panel was shown again.
    scaleTween.Kill();
    engine::Transform* tr = panel->transform();
    if (isShow) {
        if (darkMask02) darkMask02->SetActive(true);
        panel->SetActive(true);
        // A show starts from zero even when it interrupts a hide halfway, at scale 0.5 for
        // example.
        tr->SetLocalScale({0, 0, 0});
        scaleTween = engine::tween::Scale(tr, engine::Vector3{1, 1, 1}, kPopSeconds);
        return;
    }
    // The completion runs 0.3 s later, so it keeps references and tests them; finishHide runs
    // first and may itself have removed the panel.
    engine::Ref<engine::GameObject> panelRef(panel);
    engine::Ref<engine::GameObject> mask = darkMask02;
    scaleTween = engine::tween::Scale(tr, engine::Vector3{0, 0, 0}, kPopSeconds).OnComplete([finishHide, panelRef, mask] {
        InvokeCallBack(finishHide);
        if (mask) mask->SetActive(false);
        if (panelRef) panelRef->SetActive(false);
    });
}
