/*
 * Runs one pooled channel from play to release. A play cancels the pending routines, marks the
 * channel taken, sets up the source and, with autoKill, starts a routine that waits for the end.
 * Natural end and explicit stop both reset the source, wait three frames and then go through
 * FreeSelf, which hands the channel to the manager if there is one. The two coroutine handles are
 * the shared state that lets a new play or stop cancel older work.
 */
#include "frame/AudioSourceItem.h"

#include <string_view>

#include "frame/AudioManager.h"
#include "frame/DelayToInvoke.h"

namespace {

// A stopped or finished channel stays taken this long, so a holder that
// still compares names in the same frame never sees it reused.
constexpr int kFramesBeforeFree = 3;

// A null clip gives the same name as a free channel, so the name alone cannot tell whether a
// channel is taken.
std::string NameOf(const std::shared_ptr<engine::AudioClip>& clip) {
    return clip ? clip->name : std::string(engine::EnumName(SoundType::none));
}

}  // namespace

engine::AudioSource* AudioSourceItem::EnsureSource() {
    // The reference reads null once the source is gone; then an existing source on the object is
    // preferred over adding a second one.
    if (engine::AudioSource* live = audioSource.Get()) return live;
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    audioSource = source;
    return source;
}

void AudioSourceItem::PlaySound(std::shared_ptr<engine::AudioClip> clips, float volume, bool autoKill, bool loop) {
    StartPlay(std::move(clips), volume, autoKill, loop, false);
}

void AudioSourceItem::PlaySound(std::shared_ptr<engine::AudioClip> clips, float volume, bool autoKill, bool loop,
                                float delay) {
    StopRoutines();
    // Taken before the wait starts: with a delay of 2 seconds, IsFree is false and audioname is
    // set at once, while the clip starts two seconds later.
    taken_ = true;
    audioname = NameOf(clips);
    startSoundCoro = StartCoroutine(DelayedPlay(std::move(clips), volume, autoKill, loop, delay));
}

void AudioSourceItem::PlaySound_3D(std::shared_ptr<engine::AudioClip> clips, float volume, bool autoKill,
                                   bool loop) {
    StartPlay(std::move(clips), volume, autoKill, loop, true);
}

void AudioSourceItem::StartPlay(std::shared_ptr<engine::AudioClip> clip, float volume, bool autoKill, bool loop,
                                bool positional) {
    // A pending free from an earlier stop must not free this sound.
    StopRoutines();
    taken_ = true;
    engine::AudioSource* source = EnsureSource();
    // The name must be read before the next line moves the clip away.
    audioname = NameOf(clip);
    source->SetClip(std::move(clip));
    source->loop = loop;
    source->SetVolume(volume);
    if (positional) {
        source->SetSpatialBlend(1);
        source->SetCustomCurve(engine::AudioSourceCurveType::Spread,
                               engine::AnimationCurve({{0, 0.5f, 0, 0}, {10, 0, 0, 0}}));
        source->rolloffMode = engine::AudioRolloffMode::Linear;
        source->SetMinDistance(10);
        source->SetMaxDistance(20);
    } else {
        // Channels are reused, so a flat play sets the blend back explicitly.
        source->SetSpatialBlend(0);
    }
    source->Play();
    // Without autoKill no routine watches for the end, and the channel stays taken until it is
    // stopped.
    if (autoKill) stopSoundsCoro = StartCoroutine(WaitForEnd());
}

void AudioSourceItem::StopImmediately() {
    // The routines go first so that WaitForEnd cannot raise onComplete or free the channel early.
    // A second stop within the three frames starts the count again.
    StopRoutines();
    onComplete.Clear();
    ResetAudio();
    // The callback runs frames later, when this component may be gone, so it holds a checked
    // reference instead of this.
    engine::Ref<AudioSourceItem> self(this);
    stopSoundsCoro = StartCoroutine(DelayToInvoke::DelayToInvokeFrame(
        [self] {
            if (AudioSourceItem* item = self.Get()) item->FreeSelf();
        },
        kFramesBeforeFree));
}

void AudioSourceItem::ResetAudio() {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->SetClip(nullptr);
        source->SetSpatialBlend(0);
    }
    if (AudioManager* manager = AudioManager::Existing()) {
        if (transform()->parent() != manager->transform()) transform()->SetParent(manager->transform(), false);
    }
    transform()->SetLocalPosition(engine::Vector3{});
}

void AudioSourceItem::StopRoutines() {
    if (startSoundCoro) StopCoroutine(startSoundCoro);
    if (stopSoundsCoro) StopCoroutine(stopSoundsCoro);
    startSoundCoro = {};
    stopSoundsCoro = {};
}

void AudioSourceItem::FreeSelf() {
    if (AudioManager* manager = AudioManager::Existing()) {
        manager->UsedToUnused(this);
        return;
    }
    // Without a manager nobody hands the channel out again; still mark it free.
    taken_ = false;
    audioname = engine::EnumName(SoundType::none);
    onCollect.Raise();
}

engine::Routine AudioSourceItem::WaitForEnd() {
    // If the source disappears during the wait, the reference reads null, the condition turns
    // false and the channel is still released.
    engine::Ref<engine::AudioSource> source = audioSource;
    co_await engine::WaitWhile([source] {
        engine::AudioSource* s = source.Get();
        return s && s->isPlaying();
    });
    // Listeners run before the reset and are then dropped, so the channel's next sound does not
    // inherit them. audioname stays as it is through the frames that follow.
    onComplete.Raise();
    onComplete.Clear();
    ResetAudio();
    co_await engine::WaitForFrames(kFramesBeforeFree);
    FreeSelf();
}

engine::Routine AudioSourceItem::DelayedPlay(std::shared_ptr<engine::AudioClip> clip, float volume, bool autoKill,
                                             bool loop, float delay) {
    co_await engine::WaitForSeconds(delay);
    // This routine ends here; the play must not stop it as a leftover.
    startSoundCoro = {};
    StartPlay(std::move(clip), volume, autoKill, loop, false);
}
