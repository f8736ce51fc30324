/*
 * Records the step, then runs the callback at once for a scripted delay of 0 or less, or from a
 * coroutine after that many frames.
 */
#include "services/ATT.h"

#include "services/StandIns.h"
#include "frame/CoroutineUtils.h"

namespace {

engine::Routine ReportAfterFrames(int frames, CallBack<> callback) {
    co_await engine::WaitForFrames(frames);
    InvokeCallBack(callback);
}

}  // namespace

void ATT::OnReady(CallBack<> completeAction) {
    // Without a running engine the callback is dropped, so a caller must not count on it here.
    if (!engine::Engine::HasCurrent()) {
        engine::LogError("ATT.OnReady: no engine is running");
        return;
    }
    int frames = StandIns::Get().script.privacyDelayFrames;
    StandIns::RecordNative("ATT", "OnReady", {{"delayFrames", frames}});
    if (!completeAction) return;
    if (frames <= 0) completeAction();
    else CoroutineUtils::StartCoroutine_z(ReportAfterFrames(frames, std::move(completeAction)));
}
