// The clock of the media stand-ins: keeps the live players (skeletons,
// armatures, videos, timelines) by handle and advances them once a frame in
// the media phase, after every update. Events whose time is reached in a
// frame are raised there, in registration order.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

namespace engine {

// Trace kinds: every call that starts or changes an animation ("anim"), what
// an animation reports back as it plays ("animEvent": completions and armature
// events), and the calls made to video and timeline players.
inline constexpr const char* kAnimTraceKind = "anim";
inline constexpr const char* kAnimEventTraceKind = "animEvent";
inline constexpr const char* kVideoTraceKind = "video";
inline constexpr const char* kTimelineTraceKind = "timeline";

// Frame deltas are floats; without slack 50 steps of 0.02f fall just short of
// one second and an animation would end a frame late.
inline constexpr double kMediaEndSlack = 1e-5;

// Base of every clock-driven media player.
class MediaComponent : public Component {
public:
    // Joins the media clock of the current engine, then runs the player's own wake.
    void Awake() final;
    // Leaves the media clock; a destroyed player advances no more.
    void OnDestroy() final;

    // Object path for log lines and trace records.
    std::string ObjectPath() const;

protected:
    friend class MediaSystem;
    // Runs inside Awake, after the player joined the clock.
    virtual void MediaAwake() {}
    // Runs inside OnDestroy.
    virtual void MediaDestroy() {}
    // Runs once per frame in the media phase while the player is enabled and
    // its object active; players joined during the phase start the next frame.
    virtual void AdvanceMedia(const Clock& clock) = 0;

    // A trace record with the object path, ready for the call's own fields.
    TraceRecord NewRecord(const char* call) const;
    bool gone() const { return gone_; }

private:
    void EnsureRegistered();
    bool registered_ = false;
    bool gone_ = false;
};

// What the headless run pretends a video URL holds.
struct VideoUrlScript {
    double length = 0;
    // Frames Prepare takes for this URL (-1: never); unset uses the player's own count.
    std::optional<int> prepareFrames;
};

class MediaSystem : public Service {
public:
    explicit MediaSystem(Engine& engine);
    // The current engine's; created on first use.
    static MediaSystem& Get();

    // Idempotent; players that are gone drop out on their own.
    void Register(MediaComponent* player);
    int PlayerCount() const;

    // Stand-in scripts of video URLs.
    void ScriptVideoUrl(const std::string& url, VideoUrlScript script) { videoUrls_[url] = script; }
    const VideoUrlScript* FindVideoUrl(const std::string& url) const;
    void ClearVideoUrlScripts() { videoUrls_.clear(); }

private:
    void Advance();

    Engine& engine_;
    std::vector<Ref<MediaComponent>> players_;
    std::map<std::string, VideoUrlScript> videoUrls_;
};

}  // namespace engine
