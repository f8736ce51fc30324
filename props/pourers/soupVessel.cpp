/*
 * Listens for items leaving the container on the same object and, when the item is a spoon, passes
 * it the water colour of the pot found through the parent lookup.
 */
#include "props/pourers/soupVessel.h"

#include "engine/log/Log.h"
#include "play/Vessel.h"
#include "props/pourers/PotColor.h"
#include "props/pourers/SpoonItem.h"

void soupVessel::Start() {
    Vessel* vessel = GetComponent<Vessel>();
    if (!vessel) {
        engine::LogWarning("soupVessel " + gameObject()->name() + ": no container on the object");
        return;
    }
    engine::Ref<soupVessel> self(this);
    vessel->onChildRemoved.AddListener({GetHandle(), "soupVessel.removed"}, [self](Goods* g) {
        if (self) self->OnChildRemoved(g);
    });
}

void soupVessel::OnChildRemoved(Goods* item) {
    SpoonItem* spoon = item ? item->GetComponent<SpoonItem>() : nullptr;
    if (!spoon) return;
    PotColor* pot = gameObject()->GetComponentInParent<PotColor>();
    // A spoon lifted where no pot is found, or from a pot without water, keeps its state.
    if (pot && pot->water) spoon->MounsDown(pot->water->color);
}
