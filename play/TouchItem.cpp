/*
 * Finds an item's collider and edge scroller on first use, keeps a dragged item under the finger,
 * and tells whether the interface covers its touch.
 */
#include "play/TouchItem.h"

#include "frame/DontDestory.h"
#include "play/DragMoveCam.h"

engine::Collider* TouchItem::This_Coll() {
    if (!this_Coll) this_Coll = GetComponent<engine::Collider>();
    return this_Coll.Get();
}

::DragMoveCam* TouchItem::This_DragMoveCam() {
    if (!DragMoveCam) DragMoveCam = GetComponent<::DragMoveCam>();
    return DragMoveCam.Get();
}

void TouchItem::DragMove() {
    SetPosition(touchPos_W + offset);
    if (::DragMoveCam* edge = This_DragMoveCam()) edge->MouseDrag();
}

// Only x and y of the argument count, so the depth that touchPos_W and offset bring from
// DragMove() is dropped.
void TouchItem::SetPosition(engine::Vector3 posW) { transform()->SetPosition({posW.x, posW.y, -6}); }

bool TouchItem::IsHitUI() {
    if (ignoreUI) return false;
    return DontDestory::IsPointerHitUI(touchPos);
}

void TouchItem::OnDestroy() {
    MyOnTouchDown.RemoveAllListeners();
    MyOnTouchClick.RemoveAllListeners();
    MyOnTouchUp.RemoveAllListeners();
}
