/*
 * Opens and closes a shelf together with its contents: besides the look, each change locks or
 * unlocks the items and containers found under the opened part. Start applies the stored state in
 * silence, so a closed shelf begins with its contents locked.
 */
#include "props/furniture/OpenCloseShelf_Coll.h"

#include "engine/render/SpriteRenderer.h"
#include "play/MyCollButton.h"
#include "play/TouchItem.h"
#include "play/Vessel.h"
#include "props/furniture/FurnitureParts.h"
#include "props/furniture/OpenCloseShelf.h"

void OpenCloseShelf_Coll::Start() {
    FindPart(transform(), OpenCloseShelf::kOpened, opened_Obj);
    FindPart(transform(), OpenCloseShelf::kClosed, closed_Obj);
    if (!opened_Obj || !closed_Obj)
        engine::LogError("OpenCloseShelf_Coll " + gameObject()->name() +
                         ": needs the children Opened and Closed");
    for (MyCollButton* b : TapButtons(gameObject(), opened_Obj, closed_Obj))
        b->OnMouseClick.Add(this, &OpenCloseShelf_Coll::OnTap);
    ChangeOpenClose(isOpened, true);
}

void OpenCloseShelf_Coll::OnTap() {
    ChangeOpenClose(!isOpened, false);
    onOpenCloseShelf.Invoke(isOpened);
}

void OpenCloseShelf_Coll::ChangeOpenClose(bool opened, bool isInit) {
    isOpened = opened;
    if (!isInit) PlayFurnitureSound(opened ? openShifSound : closeShifSound);
    // Handled before the opened part is looked up, so the closed look still follows the state when
    // that part is missing.
    if (closed_Obj) closed_Obj->SetActive(!opened);
    engine::GameObject* inside = opened_Obj.Get();
    if (!inside) return;
    // The opened part stays active and just its own sprite is switched, since deactivating it
    // would take everything beneath it along.
    if (auto* sr = inside->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(opened);
    // Searched anew at every change, so the lock covers what hangs there at that moment.
    for (TouchItem* item : inside->GetComponentsInChildren<TouchItem>()) item->SetCanDrag(opened);
    for (Vessel* v : inside->GetComponentsInChildren<Vessel>()) v->SetVesselCanUse(opened);
}
