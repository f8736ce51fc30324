#include "props/switchers/SwitchObjTime.h"

#include "engine/log/Log.h"

void SwitchObjTime::OnEnable() {
    if (turn_) StopCoroutine(turn_);
    turn_ = StartCoroutine(Turn(), "Turn");
}

void SwitchObjTime::OnDisable() {
    // Switching only the component off would leave the routine running.
    StopCoroutine(turn_);
    turn_ = {};
}

void SwitchObjTime::HideAllObjs() {
    for (const engine::Ref<engine::GameObject>& o : objs)
        if (engine::GameObject* obj = o.Get()) obj->SetActive(false);
}

engine::Routine SwitchObjTime::Turn() {
    if (objs.empty()) {
        engine::LogWarning("SwitchObjTime on " + gameObject()->name() + ": no objects to switch");
        co_return;
    }
    while (true) {
        HideAllObjs();
        const int count = static_cast<int>(objs.size());
        if (nowIndex < 0 || nowIndex >= count) nowIndex = 0;
        if (engine::GameObject* shown = objs[static_cast<std::size_t>(nowIndex)].Get()) shown->SetActive(true);
        nowIndex = (nowIndex + 1) % count;
        // A zero duration still takes one frame a turn. The wait is named: a
        // temporary inside co_await is not reliably destroyed once by GCC 12.
        engine::Wait next = duration > 0 ? engine::WaitForSeconds(duration) : engine::NextFrame();
        co_await next;
    }
}
