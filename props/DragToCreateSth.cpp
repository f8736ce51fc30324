/*
 * A touch-down makes a copy, waits until its Goods is initialised, then passes the finger from
 * this spawner to the copy. The steps are OnTouchDown, CreateSth, a polling coroutine and
 * GiveFinger. Because the wait can outlast the touch or either object, GiveFinger looks at
 * FingerID again and the coroutine holds Refs instead of raw pointers.
 */
#include "props/DragToCreateSth.h"

#include "engine/physics/BoxCollider.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/GameObjectPool.h"
#include "play/Goods.h"
#include "play/MyGlobal.h"
#include "play/TouchFrame.h"

void DragToCreateSth::Start() { StartInit(); }

void DragToCreateSth::StartInit() { MyOnTouchDown.AddListener(this, &DragToCreateSth::OnTouchDown); }

void DragToCreateSth::Reset() {
    canTouch = true;
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        engine::Vector3 s = box->size();
        // Only enlarges: a box of 0.2 by 2 by 0 becomes 0.5 by 2 by 1.
        box->SetSize({std::max(s.x, 0.5f), std::max(s.y, 0.5f), std::max(s.z, 1.0f)});
    }
}

engine::GameObject* DragToCreateSth::CreateSth() {
    engine::GameObject* tpl = toCreate_Obj.Get();
    if (!tpl) {
        engine::LogWarning("DragToCreateSth: " + gameObject()->name() + " has no toCreate_Obj; nothing is made");
        return nullptr;
    }
    MyGlobal* global = MyGlobal::LiveInstance();
    engine::Transform* root = global ? global->ActiveScene_Tf() : nullptr;
    // The finger gives x and y, the spawner gives the depth: a touch at (2, 3) on a spawner at z
    // -1 places the copy at (2, 3, -1).
    engine::Vector3 at{startTouchPos_W.x, startTouchPos_W.y, transform()->position().z};
    engine::GameObject* made = GameObjectPool::Instance()->CreateObject(tpl->name(), tpl, at, engine::Quaternion(), root);
    if (made) made->SetActive(true);
    return made;
}

void DragToCreateSth::OnTouchDown() {
    engine::GameObject* made = CreateSth();
    if (!made) return;
    Goods* goods = made->GetComponent<Goods>();
    if (!goods) {
        engine::LogWarning("DragToCreateSth: the copy " + made->name() + " is no Goods; it stays where it was made");
        onCreateSth.Invoke();
        return;
    }
    // Set before the wait starts, so it already holds while the copy finishes its initialisation.
    goods->canRebuild = false;
    engine::Ref<DragToCreateSth> self(this);
    engine::Ref<Goods> copy(goods);
    CallBack<> hand = [self, copy] {
        DragToCreateSth* s = self.Get();
        Goods* g = copy.Get();
        if (s && g) s->GiveFinger(g);
    };
    // A pooled copy already ran its initialisation; a new one runs it in its first start.
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeUntil(hand, [copy] {
        // A copy destroyed during the wait also ends it; the callback then finds no Goods and does
        // nothing, so the poll cannot run on for a lost object.
        Goods* g = copy.Get();
        return !g || g->isInit;
    }));
}

void DragToCreateSth::GiveFinger(Goods* made) {
    // A negative FingerID means the touch was lifted during the wait, so there is no finger to
    // pass on.
    if (FingerID < 0) {
        made->HitVessel();
    } else if (TouchFrame* tf = TouchFrame::Instance()) {
        // The copy is added under this FingerID before the spawner is taken off the touch list.
        tf->AddTouchItem_Down(made, FingerID);
        tf->RemoveTouchItem_Up(this);
    }
    onCreateSth.Invoke();
}
