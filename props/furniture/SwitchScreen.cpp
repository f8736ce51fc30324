/*
 * Each tap advances an index that wraps round the picture list, and one draw step puts that entry
 * on the renderer.
 */
#include "props/furniture/SwitchScreen.h"

void SwitchScreen::Start() {
    OnMouseClick.Add(this, &SwitchScreen::ChangeScreen);
    if (eye_Obj) eye_Obj->SetActive(false);
    if (screenSprs.empty()) return;
    if (nowIndex < 0 || nowIndex >= static_cast<int>(screenSprs.size())) {
        // An index set outside the list restarts at 0, so Show can index without a check.
        engine::LogWarning("SwitchScreen " + gameObject()->name() + ": nowIndex " + std::to_string(nowIndex) +
                           " is outside the pictures; the first is shown");
        nowIndex = 0;
    }
    Show();
}

void SwitchScreen::ChangeScreen() {
    if (screenSprs.empty()) return;
    // With 3 pictures, index 2 gives (2 + 1) % 3 = 0.
    nowIndex = (nowIndex + 1) % static_cast<int>(screenSprs.size());
    if (eye_Obj) eye_Obj->SetActive(!screenSprs[nowIndex]);
    Show();
}

void SwitchScreen::Show() {
    if (engine::SpriteRenderer* sr = screen_SR.Get()) sr->SetSprite(screenSprs[nowIndex]);
}
