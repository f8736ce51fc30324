/*
 * Switches two children by one stored flag. A tap runs through ChangeState, which checks canUse,
 * stores the flag and plays the sound, and then through ChangeOpenClose, which swaps the children.
 */
#include "props/furniture/OpenCloseShelf.h"

#include "frame/AudioManager.h"
#include "frame/FindHelper.h"
#include "play/MyCollButton.h"
#include "props/furniture/FurnitureParts.h"

void OpenCloseShelf::Start() {
    FindPart(transform(), kOpened, opened_Obj);
    FindPart(transform(), kClosed, closed_Obj);
    for (MyCollButton* b : TapButtons(gameObject(), opened_Obj, closed_Obj))
        b->OnMouseClick.Add(this, &OpenCloseShelf::OnTap);
    Init(isOpened);
}

void OpenCloseShelf::OnTap() {
    ChangeState(!isOpened);
    // Sent after the change, so listeners receive the state that now holds.
    onOpenCloseShelf.Invoke(isOpened);
}

void OpenCloseShelf::ChangeState(bool opened) {
    if (!canUse) return;
    isOpened = opened;
    PlayFurnitureSound(opened ? openShlf_Sound : closeShlf_Sound);
    ChangeOpenClose(opened);
}

void OpenCloseShelf::Init(bool idOpened) {
    (void)idOpened;
    // Goes straight to the display step, so the stored state also shows on a shelf whose canUse is
    // false.
    ChangeOpenClose(isOpened);
}

void OpenCloseShelf::ChangeOpenClose(bool opened) {
    if (opened_Obj) opened_Obj->SetActive(opened);
    if (closed_Obj) closed_Obj->SetActive(!opened);
}

void OpenCloseShelf::SetCanUse(bool use) { canUse = use; }
