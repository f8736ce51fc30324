/*
 * Switches a lamp by playing armature animations one after another. A click steps the light level,
 * plays the opening or closing animation once and flips isOpen; when an animation completes,
 * OnComplete picks the resting one from that flag.
 */
#include "play/OpenLightDB.h"

#include "play/MyCollButton.h"
#include "play/MyGlobalLight.h"

namespace {
constexpr float kFadeIn = 0.2f;
}

void OpenLightDB::Start() {
    UAC = gameObject()->GetComponentInChildren<engine::ArmatureComponent>(true);
    if (engine::ArmatureComponent* arm = UAC.Get()) {
        arm->AddEventListener(engine::kArmatureComplete, this, &OpenLightDB::OnComplete);
        std::string name = startAnimName;
        // With no start name given, the armature's last animation name is used.
        if (name.empty() || name == "none") name = arm->animation().lastAnimationName();
        arm->animation().FadeIn(name, kFadeIn, -1, 0, "", engine::AnimationFadeOutMode::SameLayerAndGroup);
    } else {
        engine::LogWarning("OpenLightDB: " + gameObject()->name() + " has no armature among its children");
    }
    if (MyCollButton* button = gameObject()->GetComponent<MyCollButton>())
        button->OnMouseClick.Add(this, &OpenLightDB::OnClick);
    else
        engine::LogWarning("OpenLightDB: " + gameObject()->name() + " has no MyCollButton");
}

void OpenLightDB::PlayOnce(const std::string& name, bool backward) {
    engine::ArmatureComponent* arm = UAC.Get();
    if (!arm) return;
    // Backward starts at progress 1, the end of the animation, and plays it once.
    if (backward)
        arm->animation().GotoAndPlayByProgress_BACK(name, 1, 1);
    else
        arm->animation().Play(name, 1);
}

void OpenLightDB::OnClick() {
    if (MyGlobalLight* light = MyGlobalLight::Instance()) light->ChangeLight(isOpen, 1);
    if (isOpen)
        PlayOnce(toCloseName, isCloseBackPlay);
    else
        PlayOnce(toOpenName, isOpenBackPlay);
    // Flipped at once and not on completion, so OnComplete sees the new state and a further click
    // can already reverse it.
    isOpen = !isOpen;
}

void OpenLightDB::OnComplete(const std::string&, const engine::ArmatureEventObject&) {
    engine::ArmatureComponent* arm = UAC.Get();
    if (!arm) return;
    if (isOpen) {
        // Played once, so its own completion leads back here and starts it again for as long as
        // the lamp is open.
        arm->animation().FadeIn(openedName, kFadeIn, 1);
    } else if (!closedName.empty()) {
        arm->animation().Play(closedName, 1);
    } else if (auto state = arm->animation().Play(toOpenName, -1)) {
        // Holds the opening on its first frame.
        state->timeScale = 0;
    }
}
