// Sits on spawned effect objects and removes them a while after each time
// they are shown: back to the pool, destroyed or just hidden. The wait runs
// on the persistent host, so a pending destruction still happens while the
// object is switched off; the other kinds are dropped by a disable.
#pragma once

#include "engine/core/Core.h"
#include "engine/data/Enum.h"

class Effect : public engine::Component {
public:
    PP_NESTED_ENUM(DestroyType, gameobjectPoolCollect, destroy, justHide);

    DestroyType destroyType = DestroyType::gameobjectPoolCollect;
    float delayTime = 1;
    engine::Coroutine hide_Coro;

    void OnEnable() override;
    void OnDisable() override;

    // Restarts the wait; the type given here decides the removal.
    virtual void DelayDestroy(DestroyType type, float delay);

private:
    static engine::Routine RemoveAfter(engine::Ref<Effect> self, DestroyType type, float delay);
};
