/*
 * Times an object's removal from each enable. OnEnable starts the wait through DelayDestroy, which
 * first stops the earlier one, so hide_Coro tracks one wait at a time; RemoveAfter then acts on
 * the object.
 */
#include "props/effects/Effect.h"

#include "frame/CoroutineUtils.h"
#include "frame/GameObjectPool.h"

void Effect::OnEnable() { DelayDestroy(destroyType, delayTime); }

void Effect::OnDisable() {
    if (destroyType == DestroyType::destroy) return;
    CoroutineUtils::StopCorounine_z(hide_Coro);
    hide_Coro = {};
}

void Effect::DelayDestroy(DestroyType type, float delay) {
    // Stored as well as passed on, so a later enable repeats this choice; the running wait keeps
    // its own copies.
    destroyType = type;
    delayTime = delay;
    CoroutineUtils::StopCorounine_z(hide_Coro);
    hide_Coro = CoroutineUtils::StartCoroutine_z(RemoveAfter(engine::Ref<Effect>(this), type, delay));
}

engine::Routine Effect::RemoveAfter(engine::Ref<Effect> self, DestroyType type, float delay) {
    // A named local: the compiler in use mishandles temporaries inside co_await.
    engine::Wait wait = engine::WaitForSeconds(delay);
    co_await wait;
    if (!self) co_return;
    // Cleared first: the deactivation below runs OnDisable inside this step.
    self->hide_Coro = {};
    engine::GameObject* go = self->gameObject();
    switch (type) {
        case DestroyType::gameobjectPoolCollect:
            if (GameObjectPool* pool = GameObjectPool::Instance())
                pool->MyDestory(go);
            else
                go->SetActive(false);
            break;
        case DestroyType::destroy:
            if (!go->destroyPending()) engine::object::Destroy(go);
            break;
        case DestroyType::justHide:
            go->SetActive(false);
            break;
    }
}
