/*
 * Ties the button to the seat through two listeners: an item added to the Vessel clears canClick,
 * and an item removed sets it again.
 */
#include "props/furniture/ToiletChair.h"

#include "play/Vessel.h"

void ToiletChair::Start() {
    myCollButton = gameObject()->GetComponentInParent<MyCollButton>();
    Vessel* seat = GetComponent<Vessel>();
    if (!seat) {
        engine::LogWarning("ToiletChair " + gameObject()->name() + ": no Vessel; the button is never locked");
        return;
    }
    engine::Ref<ToiletChair> self(this);
    auto lock = [self](bool locked) {
        // Both references are looked up at each event, so a destroyed chair or button is skipped.
        if (MyCollButton* b = self ? self->myCollButton.Get() : nullptr) b->canClick = !locked;
    };
    seat->onChildAdded.AddListener({GetHandle(), "Lock"}, [lock](Goods*) { lock(true); });
    seat->onChildRemoved.AddListener({GetHandle(), "Unlock"}, [lock](Goods*) { lock(false); });
}
