/*
 * Files audio clips by enum member and plays them through one music source and a list of reusable
 * sound channels. Awake must run before music or a sound is played by SoundType, since it fills
 * the clip table and adds the music source. Sound calls look up the clip, take a channel from
 * GetFreeItem and start it at soundVolume; UsedToUnused marks the channel free again. Music fades
 * share one tween handle, musicVoumeTween, which PlayMusic and ChangeMusicVolume kill before they
 * touch the source.
 */
#include "frame/AudioManager.h"

#include <cmath>
#include <string_view>

#include "engine/asset/Resources.h"
#include "frame/DontDestory.h"

namespace {

constexpr float kMusicFadeSeconds = 0.5f;
constexpr const char* kMissingSound = "声音不存在";

// Falls back to the number for a value with no enum name, so the missing-clip warning still
// identifies it.
std::string MemberName(SoundType id) {
    std::string_view name = engine::EnumName(id);
    return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}

// A channel under an object whose destruction is pending goes with it at the
// end of the frame, so it must not be handed out now.
bool Going(const engine::GameObject* obj) {
    // Starts at the object itself and climbs to the root, so a channel placed under a sounding
    // object counts as going even when only a distant ancestor is pending.
    for (const engine::GameObject* o = obj; o; o = o->parent())
        if (o->destroyPending()) return true;
    return false;
}

}  // namespace

AudioManager* AudioManager::Existing() { return existing_.Get(); }

void AudioManager::Awake() {
    existing_ = this;
    RegisterClips();
    musicAudioSource = gameObject()->AddComponent<engine::AudioSource>();
}

void AudioManager::Init() {
    if (!listenerCtrl) listenerCtrl = AudioListenerCtrl::Create(transform());
}

void AudioManager::Start() { engine::object::DontDestroyOnLoad(gameObject()); }

void AudioManager::OnDestroy() {
    MonoSingleton<AudioManager>::OnDestroy();
    musicVoumeTween.Kill();
    // Only this manager's own registration is cleared; one that another manager made in Awake
    // stays. Once it is cleared, a listener holder destroyed along with the manager gets none from
    // Existing and makes no replacement.
    if (existing_.Get() == this) existing_.Reset();
}

void AudioManager::RegisterClips() {
    const char* languageFolder = DontDestory::Iszh() ? "Sounds_zh" : "Sounds_en";
    engine::Resources& resources = engine::Resources::Get();
    std::vector<std::shared_ptr<engine::AudioClip>> clips = resources.LoadAll<engine::AudioClip>("Sounds", "clip");
    // Language clips are appended after the shared ones, and emplace below keeps the first entry
    // per id. A name found in both folders therefore plays the shared clip, and the language one
    // is skipped with a warning.
    for (auto& clip : resources.LoadAll<engine::AudioClip>(languageFolder, "clip")) clips.push_back(std::move(clip));

    for (const auto& clip : clips) {
        SoundType id = SoundType::none;
        if (!engine::TryParseEnum(clip->name, id)) {
            engine::LogWarning("AudioManager: clip " + clip->path + " is not named after a SoundType member; skipped");
            continue;
        }
        auto [it, added] = myAudioClip.emplace(id, clip);
        if (!added)
            engine::LogWarning("AudioManager: clip " + clip->path + " repeats " + clip->name + " (kept " +
                               it->second->path + "); skipped");
    }
    engine::LogInfo("ClipsLength:" + std::to_string(myAudioClip.size()));
}

std::shared_ptr<engine::AudioClip> AudioManager::ClipOf(SoundType id) const {
    auto it = myAudioClip.find(id);
    if (it == myAudioClip.end() || !it->second) {
        engine::LogWarning(MemberName(id) + kMissingSound);
        return nullptr;
    }
    return it->second;
}

AudioSourceItem* AudioManager::GetFreeItem() {
    // The index moves on only past a live, busy channel; after an erase the next entry has slid
    // into the same slot.
    for (std::size_t i = 0; i < SourceItems.size();) {
        AudioSourceItem* item = SourceItems[i].Get();
        if (!item || Going(item->gameObject())) {
            SourceItems.erase(SourceItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (item->IsFree()) return item;
        ++i;
    }
    engine::GameObject* obj = engine::Engine::Current().CreateObject("MyAudioSource", transform());
    auto* item = obj->AddComponent<AudioSourceItem>();
    SourceItems.emplace_back(item);
    return item;
}

void AudioManager::PlayMusic(SoundType id, bool loop) {
    engine::Trace::Get().Emit("music", {{"op", "PlayMusic"}, {"clip", std::string(engine::EnumName(id))}, {"loop", loop}});
    // Killing the old fade also drops its completion callback, so a switch still fading out never
    // brings in its clip.
    musicVoumeTween.Kill();
    engine::AudioSource* music = musicAudioSource.Get();
    if (!music) {
        engine::LogError("AudioManager.PlayMusic: the music channel is gone");
        return;
    }
    // The callbacks run after the fade, when the manager or its source may be gone, so they hold a
    // Ref and check it instead of capturing this.
    engine::Ref<AudioManager> self(this);
    std::shared_ptr<engine::AudioClip> clip = ClipOf(id);
    if (!clip) {
        // An id without a clip still silences the music: the old track fades out, then the clip is
        // cleared and the volume goes back to musicVolume.
        musicVoumeTween = FadeMusic(0).OnComplete([self] {
            AudioManager* manager = self.Get();
            engine::AudioSource* source = manager ? manager->musicAudioSource.Get() : nullptr;
            if (!source) return;
            source->SetClip(nullptr);
            source->SetVolume(manager->musicVolume);
        });
        return;
    }
    musicVoumeTween = FadeMusic(0).OnComplete([self, clip, loop] {
        AudioManager* manager = self.Get();
        engine::AudioSource* source = manager ? manager->musicAudioSource.Get() : nullptr;
        if (!source) return;
        source->SetClip(clip);
        clip->LoadAudioData();
        source->loop = loop;
        source->SetVolume(0);
        source->Play();
        // The fade-in takes over the handle of the finished fade-out, so the next music call or
        // volume change can cancel it.
        manager->musicVoumeTween = manager->FadeMusic(manager->musicVolume);
    });
}

engine::Tween AudioManager::FadeMusic(float to) {
    engine::Trace::Get().Emit("music", {{"op", "fade"}, {"to", engine::TraceFloat(to)}, {"seconds", engine::TraceFloat(kMusicFadeSeconds)}});
    engine::Ref<engine::AudioSource> music = musicAudioSource;
    // The fade starts from the volume the source has now: one begun at 0.4 runs from 0.4 to the
    // target, still over the full 0.5 seconds.
    return engine::tween::To<float>(
        [music] {
            engine::AudioSource* s = music.Get();
            return s ? s->volume() : 0.0f;
        },
        [music](float v) {
            if (engine::AudioSource* s = music.Get()) s->SetVolume(v);
        },
        to, kMusicFadeSeconds, engine::Ref<engine::GameObject>(gameObject()));
}

AudioSourceItem* AudioManager::PlaySound(SoundType id, bool loop) {
    std::shared_ptr<engine::AudioClip> clip = ClipOf(id);
    // Checked before a channel is taken, so a missing clip never grows the pool.
    if (!clip) return nullptr;
    AudioSourceItem* item = GetFreeItem();
    // autoKill is the opposite of loop here: a looping sound keeps its channel until something
    // stops it.
    item->PlaySound(std::move(clip), soundVolume, !loop, loop);
    return item;
}

AudioSourceItem* AudioManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, bool autoKill, bool loop) {
    if (!clip) {
        engine::LogWarning("AudioManager.PlaySound: the clip is none; nothing plays");
        return nullptr;
    }
    AudioSourceItem* item = GetFreeItem();
    item->PlaySound(std::move(clip), soundVolume, autoKill, loop);
    return item;
}

AudioSourceItem* AudioManager::PlaySound(SoundType id, bool loop, float delay) {
    std::shared_ptr<engine::AudioClip> clip = ClipOf(id);
    if (!clip) return nullptr;
    AudioSourceItem* item = GetFreeItem();
    item->PlaySound(std::move(clip), soundVolume, !loop, loop, delay);
    return item;
}

AudioSourceItem* AudioManager::PlaySound_3D(SoundType id, bool loop) {
    std::shared_ptr<engine::AudioClip> clip = ClipOf(id);
    if (!clip) return nullptr;
    AudioSourceItem* item = GetFreeItem();
    item->PlaySound_3D(std::move(clip), soundVolume, !loop, loop);
    return item;
}

AudioSourceItem* AudioManager::PlaySound_3D(std::shared_ptr<engine::AudioClip> clip, bool autoKill, bool loop) {
    if (!clip) {
        engine::LogWarning("AudioManager.PlaySound_3D: the clip is none; nothing plays");
        return nullptr;
    }
    AudioSourceItem* item = GetFreeItem();
    item->PlaySound_3D(std::move(clip), soundVolume, autoKill, loop);
    return item;
}

AudioSourceItem* AudioManager::StopSound(AudioSourceItem* sourceItem) {
    if (sourceItem) sourceItem->StopImmediately();
    return nullptr;
}

engine::Ref<AudioSourceItem> AudioManager::StopSound(const engine::Ref<AudioSourceItem>& sourceItem) {
    StopSound(sourceItem.Get());
    return nullptr;
}

void AudioManager::StopAllSound() {
    // Copied: stopping never removes a channel, but a listener might play one.
    std::vector<engine::Ref<AudioSourceItem>> items = SourceItems;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        AudioSourceItem* item = it->Get();
        // A free channel is left alone: stopping it would free it again three
        // frames later, possibly under a sound that took it meanwhile.
        if (item && !item->IsFree()) item->StopImmediately();
    }
}

void AudioManager::ChangeMusicVolume(float volume) {
    engine::Trace::Get().Emit("volume", {{"channel", "music"}, {"volume", engine::TraceFloat(volume)}});
    musicVoumeTween.Kill();
    // musicVolume is left as it was, so the next PlayMusic fades in to musicVolume and not to this
    // level.
    if (engine::AudioSource* music = musicAudioSource.Get()) music->SetVolume(volume);
}

void AudioManager::ChangeSoundVolume(float volume) {
    // NaN and infinity are refused before soundVolume changes, so they reach neither the current
    // channels nor later sounds. No range is enforced here: 1.5 is passed on as it is.
    if (!std::isfinite(volume)) {
        engine::LogWarning("AudioManager.ChangeSoundVolume: not a number; ignored");
        return;
    }
    soundVolume = volume;
    engine::Trace::Get().Emit("volume", {{"channel", "sound"}, {"volume", engine::TraceFloat(volume)}});
    for (const auto& ref : SourceItems)
        if (AudioSourceItem* item = ref.Get())
            if (engine::AudioSource* source = item->audioSource.Get()) source->SetVolume(volume);
}

std::string AudioManager::GetNowMusicClipName() const {
    engine::AudioSource* music = musicAudioSource.Get();
    return music && music->clip() ? music->clip()->name : std::string();
}

void AudioManager::UsedToUnused(AudioSourceItem* sourceItem) {
    if (!sourceItem) return;
    // Cleared before onCollect is raised, so listeners run when the channel is already marked
    // free.
    sourceItem->taken_ = false;
    sourceItem->audioname = engine::EnumName(SoundType::none);
    engine::Trace::Get().Emit(engine::kSoundTraceKind, {{"op", "freed"}, {"object", sourceItem->gameObject()->Path()}});
    sourceItem->onCollect.Raise();
}
