// A sound emitter on a game object. The null back end produces no sound: a
// playing source only moves its clock, ends or wraps at the clip's length and
// records what it does in the trace.
#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace engine {

// Trace kind of every play, stop and clip end; fields "op", "clip", "loop",
// "volume", "object".
inline constexpr const char* kSoundTraceKind = "sound";

enum class AudioRolloffMode { Logarithmic, Linear, Custom };
enum class AudioSourceCurveType { CustomRolloff, SpatialBlend, ReverbZoneMix, Spread };

class AudioSource : public Component {
public:
    // None stops the source; so does a different clip while it plays or is paused.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool loop = false;
    bool mute = false;
    // Off by default, unlike some engines: sources here are mostly driven from
    // code. When on, the source plays each time it becomes enabled.
    bool playOnAwake = false;
    // Stored only; the null back end runs every source at its nominal rate.
    float pitch = 1;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    // Clamped to 0..1.
    float volume() const { return volume_; }
    void SetVolume(float v);
    // Clamped to 0..1: 0 is flat, 1 fully positional.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float v);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float v);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float v);
    const AnimationCurve& GetCustomCurve(AudioSourceCurveType type) const;
    void SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve);

    // Playback position in seconds. Past the clip's length it wraps when
    // looping and clamps to the length otherwise, with a warning either way.
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    void SetTime(float t);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // Starts from the current time (0 unless set or paused); restarts from 0
    // when already playing. Without a clip, or on a disabled source, logs and
    // does nothing.
    void Play();
    // Always recorded, also when nothing was playing; the time returns to 0.
    void Stop();
    // Holds the time; UnPause (or Play) resumes from it.
    void Pause();
    void UnPause();

    // Registers with the audio system of the current engine.
    void Awake() override;
    // Plays when playOnAwake is set and there is a clip.
    void OnEnable() override;
    // Disabling the source or its object stops it, as engines do, without a
    // trace record (the destroy path runs through here too); re-enabling does
    // not resume it.
    void OnDisable() override;
    // Leaves the audio system; a destroyed source records nothing more.
    void OnDestroy() override;

private:
    friend class AudioSystem;
    // Moves a playing source's clock; called in the clocks phase.
    void Advance(double dt);
    void Record(const char* op) const;
    void EnsureRegistered();
    void Halt();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    std::array<AnimationCurve, 4> curves_;
    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool registered_ = false;
    bool gone_ = false;
};

}  // namespace engine
