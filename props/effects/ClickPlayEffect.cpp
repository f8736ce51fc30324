/*
 * Keeps an on/off state that each click flips and ChangeParStates applies to the particles.
 */
#include "props/effects/ClickPlayEffect.h"

void ClickPlayEffect::Start() {
    MyCollButton::Start();
    OnMouseClick.Add(this, &ClickPlayEffect::OnClick);
    ChangeParStates();
}

void ClickPlayEffect::OnClick() {
    isPlay = !isPlay;
    ChangeParStates();
}

void ClickPlayEffect::ChangeParStates() {
    if (!par) return;
    // isPlay is ignored in this case, so Start plays the particles too.
    if (!isLoop) {
        par->Play();
        return;
    }
    if (isPlay)
        par->Play();
    else
        par->Stop();
}
