/*
 * Runs a timeline as a clock with a play state: Play, Pause, Resume and Stop switch the state, and
 * AdvanceMedia moves the time until it reaches the asset's duration. stoppedSinceStart_ links them
 * by telling Play whether to begin at initialTime or go on from the held time. The state is
 * changed and traced before an event is raised, so a listener sees the new state.
 */
#include "engine/media/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
    if (asset == asset_) return;
    // Stops while the old asset is still set, so the trace record and the stopped event refer to
    // the old timeline. A paused player is reset below without an event.
    if (state_ == PlayState::Playing) Stop();
    asset_ = std::move(asset);
    time_ = 0;
    stoppedSinceStart_ = true;
}

void PlayableDirector::SetTime(double t) {
    if (!std::isfinite(t)) {
        LogWarning("PlayableDirector.time on " + ObjectPath() + ": not a number; ignored");
        return;
    }
    double d = duration();
    if (t < 0 || t > d) {
        double c = std::clamp(t, 0.0, d);
        LogWarning("PlayableDirector.time on " + ObjectPath() + ": " + std::to_string(t) + " is outside 0.." +
                   std::to_string(d) + "; using " + std::to_string(c));
        t = c;
    }
    time_ = t;
    // Makes the next Play go on from t instead of jumping to initialTime.
    stoppedSinceStart_ = false;
    Record("time");
}

void PlayableDirector::Play() {
    if (gone()) return;
    if (!asset_) {
        LogWarning("PlayableDirector.Play on " + ObjectPath() + ": no timeline");
        return;
    }
    if (state_ == PlayState::Playing) return;
    // With a duration of 4 and initialTime 2, Play after Stop begins at 2, while Play after a
    // pause at 3 goes on from 3. An initialTime of 10 is clamped to 4.
    if (stoppedSinceStart_) time_ = std::clamp(initialTime, 0.0, duration());
    stoppedSinceStart_ = false;
    state_ = PlayState::Playing;
    Record("Play");
    played.Raise(this);
}

void PlayableDirector::Pause() {
    if (gone() || state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    Record("Pause");
    paused.Raise(this);
}

void PlayableDirector::Resume() {
    if (gone() || !asset_ || state_ == PlayState::Playing) return;
    state_ = PlayState::Playing;
    Record("Resume");
    played.Raise(this);
}

void PlayableDirector::Stop() {
    if (gone()) return;
    // Read before the state changes: stopping a paused player is traced but raises no event.
    bool wasPlaying = state_ == PlayState::Playing;
    state_ = PlayState::Paused;
    time_ = 0;
    stoppedSinceStart_ = true;
    Record("Stop");
    if (wasPlaying) stopped.Raise(this);
}

void PlayableDirector::Evaluate() {
    if (gone()) return;
    Record("Evaluate");
}

void PlayableDirector::OnEnable() {
    // Checking the asset here avoids Play's warning for a player that has no timeline yet.
    if (playOnAwake && asset_) Play();
}

void PlayableDirector::Record(const char* call) {
    TraceRecord r = NewRecord(call);
    r["timeline"] = asset_ ? TraceRecord(asset_->name) : TraceRecord(nullptr);
    // "time" is the clock every line carries; the timeline's own time has its own key.
    r["timelineTime"] = time_;
    Trace::Get().Emit(kTimelineTraceKind, std::move(r));
}

void PlayableDirector::AdvanceMedia(const Clock& clock) {
    if (state_ != PlayState::Playing || !asset_) return;
    double dt = 0;
    switch (timeUpdateMode) {
        case DirectorUpdateMode::GameTime:
            dt = clock.deltaTime;
            break;
        case DirectorUpdateMode::UnscaledGameTime:
        case DirectorUpdateMode::DSPClock:
            dt = clock.unscaledDeltaTime;
            break;
        case DirectorUpdateMode::Manual:
            return;
    }
    time_ += dt;
    const double d = duration();
    // Fifty steps of 0.02f add up to about 0.99999998; the slack lets a one-second timeline end on
    // that frame.
    if (time_ + kMediaEndSlack < d) return;
    switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            // The player stays Playing at the end and raises no event, so Play does nothing until
            // it is paused or stopped.
            time_ = d;
            break;
        case DirectorWrapMode::Loop:
            // Keeps the overshoot: with a duration of 2, a time of 2.03 wraps to 0.03. A zero
            // duration would make fmod return NaN.
            time_ = d > 0 ? std::fmod(time_, d) : 0;
            // An end reached through the slack, such as 1.999995 of 2, passes fmod unchanged, so
            // it is set to the start here.
            if (d - time_ <= kMediaEndSlack) time_ = 0;
            break;
        case DirectorWrapMode::None:
            state_ = PlayState::Paused;
            time_ = 0;
            stoppedSinceStart_ = true;
            Record("end");
            stopped.Raise(this);
            break;
    }
}

}  // namespace engine
