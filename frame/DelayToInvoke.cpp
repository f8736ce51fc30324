/*
 * Coroutine bodies that suspend on an engine wait and then call the action if it is set.
 * Parameters are taken by value so that they live in the coroutine frame; a reference could dangle
 * by the time the routine resumes.
 */
#include "frame/DelayToInvoke.h"

using engine::Routine;

Routine DelayToInvoke::DelayToInvokeDo(CallBack<> action, float delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    if (action) action();
}

Routine DelayToInvoke::DelayToInvokeDoEndFrame(CallBack<> action) {
    co_await engine::WaitForEndOfFrame();
    if (action) action();
}

Routine DelayToInvoke::DelayToInvokeFrame(CallBack<> action, int frameCount) {
    // With a frameCount of 3 the routine suspends three times and calls the action on the third
    // resumption.
    for (int i = 0; i < frameCount; ++i) co_await engine::NextFrame();
    if (action) action();
}

Routine DelayToInvoke::DelayToInvokeUntil(CallBack<> action, std::function<bool()> func) {
    // Calling an empty std::function throws, so the condition is tested before it is handed to the
    // wait.
    if (!func) {
        engine::LogError("DelayToInvokeUntil: no condition given; the action is dropped");
        co_return;
    }
    co_await engine::WaitUntil(std::move(func));
    if (action) action();
}

Routine DelayToInvoke::DelayToInvokeWhile(CallBack<> action, std::function<bool()> func) {
    if (!func) {
        engine::LogError("DelayToInvokeWhile: no condition given; the action is dropped");
        co_return;
    }
    co_await engine::WaitWhile(std::move(func));
    if (action) action();
}
