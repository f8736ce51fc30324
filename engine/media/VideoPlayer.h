// A video player stand-in: no frames are decoded. Preparing takes a scripted
// number of frames (or never ends), playing moves the time by the unscaled
// delta (video runs on its own clock, not game time), and the end of the clip
// raises loopPointReached in the frame its length is reached.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Enum.h"
#include "engine/event/Event.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/VideoClip.h"

namespace engine {

PP_ENUM(VideoSource, VideoClip, Url);
PP_ENUM(VideoRenderMode, CameraFarPlane, CameraNearPlane, RenderTexture, MaterialOverride, APIOnly);

class VideoPlayer : public MediaComponent {
public:
    VideoSource source = VideoSource::VideoClip;
    const std::shared_ptr<VideoClip>& clip() const { return clip_; }
    // A new clip or URL stops the player and drops its preparation.
    void SetClip(std::shared_ptr<VideoClip> clip);
    const std::string& url() const { return url_; }
    void SetUrl(const std::string& url);

    // Off by default, unlike some engines: players here are driven from code.
    bool playOnAwake = false;
    bool isLooping = false;
    // Frames a preparation takes; -1 never finishes. A URL script may override it.
    int prepareFrames = 1;
    // Stored only.
    bool waitForFirstFrame = true;
    bool skipOnDrop = true;
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
    // Where the picture would go (an interface raw image); stored only.
    Ref<Component> targetRawImage;

    // Multiplies the time's pace; negative or non-finite values log and are ignored.
    float playbackSpeed() const { return playbackSpeed_; }
    void SetPlaybackSpeed(float speed);

    // The source's length: the clip's, or the URL script's (0 when unscripted).
    double length() const;
    double time() const { return time_; }
    // Clamped to 0..length with a warning; non-finite values are ignored.
    void SetTime(double t);

    bool isPrepared() const { return prepared_; }
    bool isPreparing() const { return preparing_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // Starts preparing; prepareCompleted comes in the media phase of the frame
    // `prepareFrames` frames later (0: this frame's). A bad source logs, raises
    // errorReceived in the next media phase and never prepares.
    void Prepare();
    // Prepares first when needed and starts once prepared; resumes after Pause.
    void Play();
    void Pause();
    // Time back to 0; the preparation is dropped.
    void Stop();

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    // At the length: the player stops there, or wraps when looping.
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    // Plays each time the player becomes enabled when playOnAwake is set.
    void OnEnable() override;
    // Disabling the player or its object stops it, as engines do.
    void OnDisable() override;

protected:
    void AdvanceMedia(const Clock& clock) override;

private:
    bool CheckSource(std::string& why) const;
    int FramesToPrepare() const;
    void Record(const char* call);
    void Halt();

    std::shared_ptr<VideoClip> clip_;
    std::string url_;
    float playbackSpeed_ = 1;
    double time_ = 0;
    bool prepared_ = false;
    bool preparing_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool playWhenPrepared_ = false;
    bool startPending_ = false;
    long long prepareDue_ = -1;  // frame number; -1 never
    std::string pendingError_;
};

// Whether a URL is something a player may open: file, http or https, or a
// relative path; bounded, printable ASCII, no "..", no backslash.
bool IsPlayableVideoUrl(const std::string& url, std::string* why = nullptr);

}  // namespace engine
