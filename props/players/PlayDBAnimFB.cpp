/*
 * Accepted taps and completions alternate through isPlayDone: PlayDBAmin clears it, the armature's
 * completion sets it again, and taps in between are dropped. isForword flips as soon as a play has
 * begun, so by the time OnComplete runs it already names the next direction.
 */
#include "props/players/PlayDBAnimFB.h"

#include "play/TouchItem.h"
#include "props/players/PlayerParts.h"

void PlayDBAnimFB::Start() {
    if (!UAC) UAC = players::ArmatureAtOrBelow(this, "PlayDBAnimFB");
    if (engine::ArmatureComponent* a = UAC.Get()) {
        a->AddEventListener(engine::kArmatureComplete, this, &PlayDBAnimFB::OnComplete);
        if (startAnimName.empty()) startAnimName = a->animation().lastAnimationName();
        a->animation().FadeIn(startAnimName, kFadeIn);
    }
    if (TouchItem* item = gameObject()->GetComponent<TouchItem>())
        item->MyOnTouchClick.AddListener(this, &PlayDBAnimFB::PlayDBAmin);
    else
        engine::LogWarning("PlayDBAnimFB: " + gameObject()->name() + " has no TouchItem");
}

void PlayDBAnimFB::PlayDBAmin() {
    engine::ArmatureComponent* a = UAC.Get();
    if (!isPlayDone || !a) return;
    isPlayDone = false;
    a->animation().Stop();
    engine::ArmatureAnimationStatePtr played =
        isForword ? a->animation().FadeIn(animName, kFadeIn, 1)
                  : a->animation().GotoAndPlayByProgress_BACK(animName, 1, 1);
    // An unknown name would never complete: stay ready and keep the direction.
    if (!played) {
        isPlayDone = true;
        return;
    }
    // With isForword true, a tap plays forward and leaves false, which OnComplete reports; the
    // next tap then starts from progress 1.
    isForword = !isForword;
}

void PlayDBAnimFB::OnComplete(const std::string&, const engine::ArmatureEventObject&) {
    // Runs before isPlayDone is set, so a listener that calls PlayDBAmin directly from here is
    // ignored.
    onAnimFinished.Invoke(isForword);
    isPlayDone = true;
}
