/*
 * Switches one effect object with a container's events: on when a child is added, off when one is
 * removed.
 */
#include "props/effects/Effect_Vessel.h"

#include "engine/log/Log.h"
#include "play/Vessel.h"

void Effect_Vessel::Start() {
    Vessel* vessel = GetComponent<Vessel>();
    if (!vessel) {
        engine::LogWarning("Effect_Vessel on " + gameObject()->name() + ": no container on the object");
        return;
    }
    engine::Ref<Effect_Vessel> self(this);
    vessel->onChildAdded.AddListener({GetHandle(), "Effect_Vessel.added"}, [self](Goods*) {
        if (self) self->Show(true);
    });
    vessel->onChildRemoved.AddListener({GetHandle(), "Effect_Vessel.removed"}, [self](Goods*) {
        if (self) self->Show(false);
    });
}

// The latest event alone decides; the children still inside are not counted.
void Effect_Vessel::Show(bool on) {
    if (effectGameObj) effectGameObj->SetActive(on);
}
