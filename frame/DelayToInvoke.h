// One-shot routines that wait and then call an action. Each factory returns
// a routine that is not started yet: start it on a component (it ends when
// that object is switched off or destroyed) or through
// CoroutineUtils::StartCoroutine_z (it runs to its end). An empty action is
// skipped; a routine stopped before its wait ends never calls it.
#pragma once

#include <functional>

#include "engine/core/Core.h"
#include "frame/CallBack.h"

class DelayToInvoke : public engine::Component {
public:
    // Waits `delaySeconds` of scaled time; the first step always suspends,
    // so even a delay of 0 or less calls the action in a later frame.
    static engine::Routine DelayToInvokeDo(CallBack<> action, float delaySeconds);
    // Waits until the end of the current frame.
    static engine::Routine DelayToInvokeDoEndFrame(CallBack<> action);
    // Waits `frameCount` frames, one at a time; with 0 or less the action runs
    // in the first step, inside the call that starts the routine.
    static engine::Routine DelayToInvokeFrame(CallBack<> action, int frameCount);
    // Waits until `func` is true; tested once a frame from the frame after the start.
    static engine::Routine DelayToInvokeUntil(CallBack<> action, std::function<bool()> func);
    // Waits while `func` is true; tested once a frame from the frame after the start.
    static engine::Routine DelayToInvokeWhile(CallBack<> action, std::function<bool()> func);
};
