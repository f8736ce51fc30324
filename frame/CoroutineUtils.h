// Starts and stops routines on the persistent routine host. A routine
// started here runs to its end whatever happens to the object that started
// it; keep the handle to cancel it.
#pragma once

#include "engine/core/Core.h"

class CoroutineUtils {
public:
    // The first step runs inside this call.
    static engine::Coroutine StartCoroutine_z(engine::Routine source);
    // Stopping a routine that already ended, or an empty handle, does nothing.
    static void StopCorounine_z(const engine::Coroutine& routine);
};
