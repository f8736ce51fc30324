/*
 * Stands in for the privacy step by running the caller's callback, at once or from a coroutine
 * after a number of frames.
 */
#include "services/DezoUser.h"

#include "services/StandIns.h"
#include "frame/CoroutineUtils.h"

namespace {

engine::Routine ReportAfterFrames(int frames, CallBack<> callback) {
    co_await engine::WaitForFrames(frames);
    InvokeCallBack(callback);
}

}  // namespace

void DezoUser::ShowPrivacyAtFirst(CallBack<> callback) {
    // Without an engine the callback is dropped and never runs.
    if (!engine::Engine::HasCurrent()) {
        engine::LogError("DezoUser.ShowPrivacyAtFirst: no engine is running");
        return;
    }
    int frames = StandIns::Get().script.privacyDelayFrames;
    StandIns::RecordNative("DezoUser", "ShowPrivacyAtFirst", {{"delayFrames", frames}});
    if (frames <= 0) InvokeCallBack(callback);
    else CoroutineUtils::StartCoroutine_z(ReportAfterFrames(frames, std::move(callback)));
}
