/*
 * Simulates video playback as a set of state flags moved on by frames. Play, Pause and Stop change
 * the flags and trace the call, while AdvanceMedia finishes a preparation, raises the events and
 * moves the time. Play on an unprepared player sets playWhenPrepared_ and calls Prepare, which
 * works out the frame AdvanceMedia waits for. Event handlers may call back into the player, so
 * AdvanceMedia rechecks its flags before going on.
 */
#include "engine/media/VideoPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool IsPlayableVideoUrl(const std::string& url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("empty URL");
    if (url.size() > kMaxUrlLength) return refuse("URL too long");
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F || c == '\\')
            return refuse("URL holds spaces, control or non-ASCII characters");
    std::string rest = url;
    // With "://" the text before it must be an allowed scheme, and the part after it goes on to
    // the ".." test. A colon without it, as in "data:x", is refused, so relative names can't hold
    // one.
    auto scheme = url.find("://");
    if (scheme != std::string::npos) {
        std::string s = Lower(url.substr(0, scheme));
        if (s != "file" && s != "http" && s != "https") return refuse("URL scheme not allowed");
        rest = url.substr(scheme + 3);
    } else if (url.find(':') != std::string::npos) {
        return refuse("URL scheme not allowed");
    }
    // Whole segments are compared: "a/../b" is refused, while "a..b" passes.
    std::stringstream ss(rest);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == "..") return refuse("URL climbs out of its folder");
    return true;
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    if (clip == clip_) return;
    // Stop runs before the swap, so its trace record names the outgoing clip.
    if (playing_ || paused_ || prepared_ || preparing_) Stop();
    clip_ = std::move(clip);
    time_ = 0;
}

void VideoPlayer::SetUrl(const std::string& url) {
    if (url == url_) return;
    if (playing_ || paused_ || prepared_ || preparing_) Stop();
    url_ = url;
    time_ = 0;
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        LogWarning("VideoPlayer.playbackSpeed on " + ObjectPath() +
                   ": must be a non-negative number; ignored");
        return;
    }
    playbackSpeed_ = speed;
}

double VideoPlayer::length() const {
    if (source == VideoSource::Url) {
        if (!Engine::HasCurrent()) return 0;
        const VideoUrlScript* s = MediaSystem::Get().FindVideoUrl(url_);
        return s ? s->length : 0;
    }
    return clip_ ? clip_->length() : 0;
}

void VideoPlayer::SetTime(double t) {
    if (!std::isfinite(t)) {
        LogWarning("VideoPlayer.time on " + ObjectPath() + ": not a number; ignored");
        return;
    }
    double len = length();
    if (t < 0 || t > len) {
        // With length 10, a time of 12 becomes 10; with length 0 any other time becomes 0.
        double c = std::clamp(t, 0.0, len);
        LogWarning("VideoPlayer.time on " + ObjectPath() + ": " + std::to_string(t) + " is outside 0.." +
                   std::to_string(len) + "; using " + std::to_string(c));
        t = c;
    }
    time_ = t;
    Record("time");
}

bool VideoPlayer::CheckSource(std::string& why) const {
    if (source == VideoSource::Url) return IsPlayableVideoUrl(url_, &why);
    if (!clip_) {
        why = "no clip";
        return false;
    }
    return true;
}

int VideoPlayer::FramesToPrepare() const {
    if (source == VideoSource::Url && Engine::HasCurrent())
        if (const VideoUrlScript* s = MediaSystem::Get().FindVideoUrl(url_); s && s->prepareFrames)
            return *s->prepareFrames;
    return prepareFrames;
}

void VideoPlayer::Prepare() {
    if (gone() || prepared_ || preparing_) return;
    std::string why;
    if (!CheckSource(why)) {
        LogError("VideoPlayer.Prepare on " + ObjectPath() + ": " + why);
        // The error is parked for AdvanceMedia, so errorReceived isn't raised inside the caller's
        // own call.
        pendingError_ = why;
        playWhenPrepared_ = false;
        Record("Prepare");
        return;
    }
    if (source == VideoSource::Url && Engine::HasCurrent() && !MediaSystem::Get().FindVideoUrl(url_))
        LogWarning("VideoPlayer.Prepare on " + ObjectPath() + ": no stand-in script for " + url_ +
                   "; length 0");
    preparing_ = true;
    int frames = FramesToPrepare();
    long long now = Engine::HasCurrent() ? Engine::Current().clock().frameCount : 0;
    // Asked for in frame 100 with 2 frames, the preparation falls due at 102; a negative count
    // gives -1, which AdvanceMedia never treats as due.
    prepareDue_ = frames < 0 ? -1 : now + frames;
    Record("Prepare");
}

void VideoPlayer::Play() {
    if (gone()) return;
    if (!isActiveAndEnabled()) {
        LogWarning("VideoPlayer.Play on " + ObjectPath() + ": the player is disabled or its object inactive");
        return;
    }
    if (playing_) return;
    if (prepared_) {
        // A clip that ran to its end starts again.
        if (time_ + kMediaEndSlack >= length()) time_ = 0;
        playing_ = true;
        paused_ = false;
        startPending_ = true;
        Record("Play");
        return;
    }
    // Set before Prepare, which clears it again if the source is bad. During a running preparation
    // Prepare returns at once and this flag alone brings the start.
    playWhenPrepared_ = true;
    Record("Play");
    Prepare();
}

void VideoPlayer::Pause() {
    if (gone()) return;
    // Cleared ahead of the early return, so pausing during a preparation cancels the start but
    // lets the preparation finish.
    playWhenPrepared_ = false;
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    Record("Pause");
}

void VideoPlayer::Stop() {
    if (gone()) return;
    Halt();
    Record("Stop");
}

// Resets without a trace record, which lets OnDisable stop the player silently.
void VideoPlayer::Halt() {
    playing_ = paused_ = prepared_ = preparing_ = playWhenPrepared_ = startPending_ = false;
    prepareDue_ = -1;
    time_ = 0;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && (clip_ || !url_.empty())) Play();
}

void VideoPlayer::OnDisable() { Halt(); }

void VideoPlayer::Record(const char* call) {
    TraceRecord r = NewRecord(call);
    if (source == VideoSource::Url)
        r["url"] = url_;
    else
        r["clip"] = clip_ ? TraceRecord(clip_->name) : TraceRecord(nullptr);
    r["videoTime"] = time_;
    Trace::Get().Emit(kVideoTraceKind, std::move(r));
}

void VideoPlayer::AdvanceMedia(const Clock& clock) {
    if (!pendingError_.empty()) {
        // Taken out and cleared before raising, so a handler that calls Prepare and fails again
        // can leave a new error.
        std::string error = std::move(pendingError_);
        pendingError_.clear();
        errorReceived.Raise(this, error);
    }
    if (preparing_ && prepareDue_ >= 0 && clock.frameCount >= prepareDue_) {
        // The flags change before the event so that handlers see a prepared player; a handler may
        // also Stop it, hence the second look at prepared_.
        preparing_ = false;
        prepared_ = true;
        prepareCompleted.Raise(this);
        if (playWhenPrepared_ && prepared_ && !gone()) {
            playWhenPrepared_ = false;
            playing_ = true;
            paused_ = false;
            Record("started");
            started.Raise(this);
        }
        // The first picture shows this frame; time moves from the next.
        return;
    }
    if (!playing_) return;
    if (startPending_) {
        startPending_ = false;
        Record("started");
        started.Raise(this);
        if (!playing_) return;
    }
    time_ += static_cast<double>(clock.unscaledDeltaTime) * playbackSpeed_;
    const double len = length();
    if (time_ + kMediaEndSlack < len) return;
    if (isLooping) {
        // With length 10, a time of 10.3 wraps to 0.3. A time just short of the length, already
        // counted as the end, would survive fmod and end again next frame, so it goes to 0.
        time_ = len > 0 ? std::fmod(time_, len) : 0;
        if (len - time_ <= kMediaEndSlack) time_ = 0;
    } else {
        // prepared_ stays set, so a later Play starts again from 0 without preparing.
        time_ = len;
        playing_ = false;
    }
    Record("end");
    loopPointReached.Raise(this);
}

}  // namespace engine
