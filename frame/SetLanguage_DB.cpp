/*
 * Selects which display an armature slot shows, by system language, in a coroutine that waits
 * briefly first.
 */
#include "frame/SetLanguage_DB.h"

#include "engine/media/ArmatureComponent.h"
#include "frame/DontDestory.h"

namespace {
constexpr float kArmatureSettleSeconds = 0.2f;
}

// The coroutine gets a reference and not a bare pointer, because the component may be destroyed
// during the wait.
void SetLanguage_DB::Start() { StartCoroutine(Apply(engine::Ref<SetLanguage_DB>(this))); }

engine::Routine SetLanguage_DB::Apply(engine::Ref<SetLanguage_DB> self) {
    co_await engine::WaitForSeconds(kArmatureSettleSeconds);
    SetLanguage_DB* me = self.Get();
    if (!me) co_return;
    auto* arm = me->GetComponent<engine::ArmatureComponent>();
    if (!arm) {
        engine::LogWarning("SetLanguage_DB: no armature on " + me->gameObject()->name());
        co_return;
    }
    // Looked up by name only after the wait; a missing slot logs a warning and leaves the displays
    // unchanged.
    engine::Slot* slot = arm->armature().GetSlot(me->slotName);
    if (!slot) {
        engine::LogWarning("SetLanguage_DB: no slot " + me->slotName + " on " + me->gameObject()->name());
        co_return;
    }
    slot->SetDisplayIndex(DontDestory::Iszh() ? me->index_CH : me->index_EN);
}
