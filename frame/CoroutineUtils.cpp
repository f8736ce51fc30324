/*
 * Starts routines on the CoroutineHelper instance and stops them through the engine's scheduler.
 */
#include "frame/CoroutineUtils.h"

#include "frame/CoroutineHelper.h"

engine::Coroutine CoroutineUtils::StartCoroutine_z(engine::Routine source) {
    CoroutineHelper* host = CoroutineHelper::Instance();
    // Without a host the routine is dropped, and the caller gets an empty handle that
    // StopCorounine_z accepts.
    if (!host) return {};
    return host->StartCoroutine(std::move(source));
}

void CoroutineUtils::StopCorounine_z(const engine::Coroutine& routine) {
    // Current() is used only after HasCurrent() confirms an engine, so a stop with no engine
    // present does nothing.
    if (!routine || !engine::Engine::HasCurrent()) return;
    engine::Engine::Current().scheduler().Stop(routine);
}
