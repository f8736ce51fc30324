/*
 * Passes routine starts and stops on to CoroutineUtils, which in turn runs them on this class's
 * instance, and keeps that instance's object across scene loads.
 */
#include "frame/CoroutineHelper.h"

#include "frame/CoroutineUtils.h"

void CoroutineHelper::Start() { engine::object::DontDestroyOnLoad(gameObject()); }

engine::Coroutine CoroutineHelper::StartCoroutineStatic(engine::Routine routine) {
    return CoroutineUtils::StartCoroutine_z(std::move(routine));
}

void CoroutineHelper::StopCoroutineStatic(const engine::Coroutine& routine) { CoroutineUtils::StopCorounine_z(routine); }
