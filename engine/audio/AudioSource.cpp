/*
 * Keeps the playback state of one sound source: a clip, a clock in seconds, and the playing and
 * paused flags, which are never both set. Play, Pause, UnPause and Stop switch the flags, while
 * Advance, driven by the audio system in the clocks phase, moves the clock and ends or wraps it at
 * the clip's length. Halt is the silent reset they share; callers that want the stop traced call
 * Record after it. Once OnDestroy sets gone_, requests to play, pause or stop are ignored.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Frame deltas are floats; without slack, 50 steps of 0.02f fall just short of
// one second and a clip would end a frame late. Well under one sample at 44.1 kHz.
constexpr double kEndSlack = 1e-5;

std::string PathOf(const Component* c) { return c->gameObject() ? c->gameObject()->Path() : "(no object)"; }

// Lets a setter keep its old value on NaN or infinity. The check has to come before the clamp,
// because std::clamp and std::max would hand a NaN straight through.
bool CheckFinite(float v, const char* what, const Component* c) {
    if (std::isfinite(v)) return true;
    LogWarning(std::string("AudioSource.") + what + " on " + PathOf(c) + ": not a number; ignored");
    return false;
}

std::size_t CurveIndex(AudioSourceCurveType type) { return static_cast<std::size_t>(type); }

}  // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (playing_ || paused_) {
        // Recorded as a stop of the old clip: the sound ends here.
        Halt();
        // Must run before clip_ is replaced, since Record takes the clip name from it.
        Record("stop");
    }
    // Also needed when nothing was playing: SetTime may have left a position that belonged to the
    // old clip.
    time_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    if (CheckFinite(v, "volume", this)) volume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::SetSpatialBlend(float v) {
    if (CheckFinite(v, "spatialBlend", this)) spatialBlend_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float v) {
    if (CheckFinite(v, "minDistance", this)) minDistance_ = std::max(v, 0.0f);
}

void AudioSource::SetMaxDistance(float v) {
    if (CheckFinite(v, "maxDistance", this)) maxDistance_ = std::max(v, 0.0f);
}

const AnimationCurve& AudioSource::GetCustomCurve(AudioSourceCurveType type) const {
    // Static, so the returned reference outlives the call.
    static const AnimationCurve none;
    std::size_t i = CurveIndex(type);
    // A negative enum value becomes huge as std::size_t, so this one comparison catches both ends.
    if (i >= curves_.size()) {
        LogWarning("AudioSource.GetCustomCurve on " + PathOf(this) + ": unknown curve type");
        return none;
    }
    return curves_[i];
}

void AudioSource::SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve) {
    std::size_t i = CurveIndex(type);
    if (i >= curves_.size()) {
        LogWarning("AudioSource.SetCustomCurve on " + PathOf(this) + ": unknown curve type");
        return;
    }
    curves_[i] = std::move(curve);
}

void AudioSource::SetTime(float t) {
    if (!CheckFinite(t, "time", this)) return;
    if (!clip_) {
        LogWarning("AudioSource.time on " + PathOf(this) + ": no clip; ignored");
        return;
    }
    double length = clip_->lengthAsDouble();
    double v = t;
    if (v < 0) {
        LogWarning("AudioSource.time on " + PathOf(this) + ": " + std::to_string(t) +
                   " is negative; using 0");
        v = 0;
    } else if (v > length) {
        if (loop) {
            // With a clip of 2 s, a time of 5 becomes 1 here and 2 in the branch below. The length
            // test is needed because fmod by zero gives NaN.
            v = length > 0 ? std::fmod(v, length) : 0;
            LogWarning("AudioSource.time on " + PathOf(this) + ": " + std::to_string(t) +
                       " is past the length of " + clip_->name + "; wrapped to " + std::to_string(v));
        } else {
            v = length;
            LogWarning("AudioSource.time on " + PathOf(this) + ": " + std::to_string(t) +
                       " is past the length of " + clip_->name + "; clamped to " + std::to_string(v));
        }
    }
    time_ = v;
}

void AudioSource::Play() {
    if (gone_) return;
    if (!clip_) {
        LogWarning("AudioSource.Play on " + PathOf(this) + ": no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        LogWarning("AudioSource.Play on " + PathOf(this) + ": the source is disabled or its object inactive");
        return;
    }
    // A failed load returns before any flag or the time is touched.
    if (clip_->loadState() != AudioDataLoadState::Loaded && !clip_->LoadAudioData()) {
        LogError("AudioSource.Play on " + PathOf(this) + ": clip " + clip_->name + " failed to load");
        return;
    }
    EnsureRegistered();
    // Reads the old flag, so it must come before playing_ is set; otherwise each Play would start
    // at 0 and lose a paused or preset time.
    if (playing_) time_ = 0;
    playing_ = true;
    paused_ = false;
    Record("play");
}

void AudioSource::Stop() {
    if (gone_) return;
    Halt();
    Record("stop");
}

void AudioSource::Pause() {
    if (gone_ || !playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (gone_ || !paused_ || !isActiveAndEnabled()) return;
    paused_ = false;
    playing_ = true;
}

void AudioSource::Awake() { EnsureRegistered(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Halt(); }

void AudioSource::OnDestroy() {
    Halt();
    gone_ = true;
    // FindService is used instead of AudioSystem::Get, which would create the system during
    // teardown if there were none.
    if (registered_ && Engine::HasCurrent())
        if (auto* system = Engine::Current().FindService<AudioSystem>()) system->Unregister(this);
    registered_ = false;
}

void AudioSource::Advance(double dt) {
    if (!playing_ || gone_ || !isActiveAndEnabled()) return;
    if (!clip_) {
        Halt();
        return;
    }
    double length = clip_->lengthAsDouble();
    time_ += dt;
    // The slack only decides when the end counts as reached; it is never added to the clock.
    if (time_ + kEndSlack < length) return;
    if (loop) {
        // The overshoot carries into the next round: in a 2 s clip, 1.99 plus 0.02 continues at
        // 0.01.
        time_ = length > 0 ? std::fmod(time_, length) : 0;
        // When the slack let the end come early, fmod leaves the time just under the length:
        // 1.999995 of 2 stays as it is. That counts as a full round and becomes 0.
        if (length - time_ <= kEndSlack) time_ = 0;
        return;
    }
    // Halted before the record goes out, so a trace listener that restarts this source in response
    // is not undone.
    Halt();
    Record("end");
}

void AudioSource::Halt() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Record(const char* op) const {
    TraceRecord r = TraceRecord::object();
    r["op"] = op;
    // Stop may run without a clip; the record then carries a null for the name.
    r["clip"] = clip_ ? TraceRecord(clip_->name) : TraceRecord(nullptr);
    r["loop"] = loop;
    r["volume"] = TraceFloat(volume_);
    r["object"] = PathOf(this);
    Trace::Get().Emit(kSoundTraceKind, std::move(r));
}

void AudioSource::EnsureRegistered() {
    // Play calls this as well as Awake, so a source that woke while no engine was current still
    // joins before it needs its clock moved.
    if (registered_ || !Engine::HasCurrent()) return;
    AudioSystem::Get().Register(this);
    registered_ = true;
}

}  // namespace engine
