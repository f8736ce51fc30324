/*
 * Marks a tool as used when its matching item lands in this object's container, then saves and
 * notifies the toolbar and listeners.
 */
#include "play/LToolTarget.h"

#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/LtoolGlobal.h"
#include "play/ToyCollect.h"
#include "play/Vessel.h"

void LToolTarget::Start() {
    Vessel* vessel = GetComponent<Vessel>();
    if (!vessel) {
        engine::LogError("LToolTarget: " + gameObject()->name() + " has no container; its tool cannot be used");
        return;
    }
    // The listener checks this reference before calling, so it does nothing once the target is
    // gone.
    engine::Ref<LToolTarget> self(this);
    vessel->onChildAdded.AddListener({GetHandle(), "OnChildAdded"}, [self](Goods* g) {
        if (self) self->OnChildAdded(g);
    });
}

void LToolTarget::OnChildAdded(Goods* goods) {
    auto* tool = dynamic_cast<ToyCollect*>(goods);
    if (!tool || tool->lToolsEnum != lTool) return;
    SaveReadInfo* save = SaveReadInfo::Instance();
    if (!save) return;
    // Must precede the hub event: LToolItem's handler reads this state and keeps its row while it
    // is IsUsing.
    save->DataInfo()->State(lTool) = LToolStatesEnum::WasUsed;
    save->CreateJson();
    if (LtoolGlobal* global = LtoolGlobal::Instance()) global->UsedLTool(lTool);
    if (MyEvent* hub = MyEvent::Instance()) hub->_UpdateShow_ToyCollInScene(lTool);
    onUsed.Invoke();
}
