/*
 * Turns a tap on the object into a request to the shared hint pop-up, and does nothing when no
 * pop-up object exists.
 */
#include "play/HintRoll.h"

#include "engine/ui/Button.h"
#include "play/MyCollButton.h"

namespace {
constexpr engine::Color kDarkBg{0, 0, 0, 0.85f};
}  // namespace

void HintRoll::Start() {
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick.AddListener(this, &HintRoll::ShowHint);
        return;
    }
    MyCollButton* coll = gameObject()->AddComponent<MyCollButton>();
    coll->OnMouseClick.Add(this, &HintRoll::ShowHint);
}

void HintRoll::ShowHint() {
    GlobalHint* hint = GlobalHint::Instance();
    if (!hint) return;
    // Without a colour, ShowHint falls back to the mask's start colour.
    if (isBgDark) hint->ShowHint(true, hintType, kDarkBg);
    else hint->ShowHint(true, hintType);
}
