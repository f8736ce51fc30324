// A timeline player stand-in: it keeps the time, the duration from the
// timeline data and the play state, and records every call. Its tracks are
// never evaluated; "showing the pose at a time" is the time it holds.
#pragma once

#include <memory>

#include "engine/data/Enum.h"
#include "engine/event/Event.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/TimelineAsset.h"

namespace engine {

PP_ENUM(PlayState, Paused, Playing);
// What happens at the end: hold the last frame, wrap, or stop (time back to 0).
PP_ENUM(DirectorWrapMode, Hold, Loop, None);
PP_ENUM(DirectorUpdateMode, DSPClock, GameTime, UnscaledGameTime, Manual);

class PlayableDirector : public MediaComponent {
public:
    const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
    // A new timeline stops the player.
    void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);

    // Off by default, unlike some engines: timelines here are started from code.
    bool playOnAwake = false;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    // Game time moves with the scaled delta, unscaled and the audio clock with
    // the unscaled one; manual never moves.
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    // Where Play starts after a stop.
    double initialTime = 0;

    double duration() const { return asset_ ? asset_->duration() : 0; }
    double time() const { return time_; }
    // Clamped to 0..duration with a warning; non-finite values are ignored.
    void SetTime(double t);
    PlayState state() const { return state_; }

    // From the held time (initialTime after a stop); playing already does nothing.
    // Without a timeline it logs and does nothing.
    void Play();
    // Holds the time.
    void Pause();
    void Resume();
    // Back to time 0 (the opening pose), paused.
    void Stop();
    // Shows the pose at the held time; recorded only.
    void Evaluate();

    Event<PlayableDirector*> played;
    Event<PlayableDirector*> paused;
    Event<PlayableDirector*> stopped;

    // Plays when playOnAwake is set.
    void OnEnable() override;

protected:
    void AdvanceMedia(const Clock& clock) override;

private:
    void Record(const char* call);

    std::shared_ptr<TimelineAsset> asset_;
    double time_ = 0;
    PlayState state_ = PlayState::Paused;
    bool stoppedSinceStart_ = true;
};

}  // namespace engine
