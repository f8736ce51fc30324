/*
 * Keeps a drawer's stored state, its slide and its two look children in step. Start and taps both
 * go through ChangeOpenClose, which ends the running slide before it starts another.
 */
#include "props/furniture/OpenCloseDrawer.h"

#include "engine/tween/Tween.h"
#include "frame/AudioManager.h"
#include "play/MyCollButton.h"
#include "props/furniture/FurnitureParts.h"
#include "props/furniture/OpenCloseShelf.h"

void OpenCloseDrawer::Start() {
    FindPart(transform(), kDrawer, drawerObj);
    FindPart(transform(), OpenCloseShelf::kOpened, opened_Obj);
    FindPart(transform(), OpenCloseShelf::kClosed, closed_Obj);
    if (MyCollButton* own = GetComponent<MyCollButton>())
        own->OnMouseClick.Add(this, &OpenCloseDrawer::OnTap);
    else
        engine::LogWarning("OpenCloseDrawer " + gameObject()->name() + ": no MyCollButton; it never opens");
    // The drawer also slides to its stored place at the start, just without the sound.
    ChangeOpenClose(isOpened, true);
}

void OpenCloseDrawer::OnTap() { ChangeOpenClose(!isOpened, false); }

void OpenCloseDrawer::ShowParts(bool opened) {
    if (opened_Obj) opened_Obj->SetActive(opened);
    if (closed_Obj) closed_Obj->SetActive(!opened);
}

void OpenCloseDrawer::ChangeOpenClose(bool opened, bool isInit) {
    isOpened = opened;
    if (!isInit) PlayFurnitureSound(opened ? SoundType::openChouTi : SoundType::closeChouTi);
    // A slide cut short must not run its end: a closing slide's end would
    // show "Closed" on an open drawer.
    slide_.Kill();
    if (opened) ShowParts(true);
    engine::Transform* drawer = drawerObj ? drawerObj->transform() : nullptr;
    // With no drawer to slide there is no slide end to wait for, so both looks switch at once,
    // also when closing.
    if (!drawer) {
        ShowParts(opened);
        return;
    }
    // The slide begins wherever the drawer is now, so a tap in mid-slide turns it round from
    // there, again over 0.2 s.
    slide_ = engine::tween::LocalMove(drawer, opened ? openStateLocalPos : closeStateLocalPos, kSlideTime);
    if (opened) return;
    engine::Ref<OpenCloseDrawer> self(this);
    slide_.OnComplete([self] {
        if (self) self->ShowParts(false);
    });
}
