/*
 * Ties the audio classes to string names in two steps: component types with the fields the
 * registry may reach, then the operations and readable values of the AudioManager singleton.
 * Operations forward straight to the manager, so no sound logic or state lives here. The channel
 * listing is built afresh from the manager's SourceItems on each read.
 */
#include "frame/AudioRegistration.h"

#include "engine/asset/Registry.h"
#include "frame/AudioListenerCtrl.h"
#include "frame/AudioManager.h"
#include "frame/AudioSourceItem.h"
#include "frame/ExposeSingleton.h"

void RegisterFrameAudio() {
    using engine::RegisterComponent;
    RegisterComponent<AudioManager>("AudioManager")
        .Field("musicVolume", &AudioManager::musicVolume)
        .Field("soundVolume", &AudioManager::soundVolume);
    RegisterComponent<AudioSourceItem>("AudioSourceItem").Field("audioname", &AudioSourceItem::audioname);
    RegisterComponent<AudioListenerCtrl>("AudioListenerCtrl").Field("isQuit", &AudioListenerCtrl::isQuit);

    using M = AudioManager;
    // PlaySound, PlaySound_3D and PlayMusic are entered once per argument count, through lambdas,
    // because default arguments are not part of a member pointer's type. The shorter forms leave
    // the omitted arguments to the manager's own declaration.
    ExposeSingleton<AudioManager>("AudioManager")
        .Op("PlaySound", [](M& m, SoundType id) { return m.PlaySound(id); })
        .Op("PlaySound", [](M& m, SoundType id, bool loop) { return m.PlaySound(id, loop); })
        .Op("PlaySound", [](M& m, SoundType id, bool loop, float delay) { return m.PlaySound(id, loop, delay); })
        .Op("PlaySound_3D", [](M& m, SoundType id) { return m.PlaySound_3D(id); })
        .Op("PlaySound_3D", [](M& m, SoundType id, bool loop) { return m.PlaySound_3D(id, loop); })
        .Op("PlayMusic", [](M& m, SoundType id) { m.PlayMusic(id); })
        .Op("PlayMusic", [](M& m, SoundType id, bool loop) { m.PlayMusic(id, loop); })
        .Op("StopSound", [](M& m, AudioSourceItem* item) { m.StopSound(item); })
        .Op("StopAllSound", &M::StopAllSound)
        .Op("ChangeSoundVolume", &M::ChangeSoundVolume)
        .Op("ChangeMusicVolume", &M::ChangeMusicVolume)
        .Op("UsedToUnused", &M::UsedToUnused)
        .Readable("musicVolume", &M::musicVolume)
        .Readable("soundVolume", &M::soundVolume)
        .ReadableFn("musicClip", [](M& m) { return m.GetNowMusicClipName(); })
        .ReadableFn("channels", [](M& m) {
            // Each channel in creation order, with the clip it holds ("none" when free).
            engine::Json out = engine::Json::array();
            // A reference whose item is gone is skipped, so the array can be shorter than
            // SourceItems and its indexes need not match.
            for (const auto& ref : m.SourceItems)
                if (AudioSourceItem* item = ref.Get())
                    out.push_back({{"object", item->gameObject()->Path()}, {"audioname", item->audioname}, {"free", item->IsFree()}});
            return out;
        });
}
