#include "frame/AudioRegistration.h"

#include "engine/asset/Registry.h"
#include "frame/AudioListenerCtrl.h"
#include "frame/AudioManager.h"
#include "frame/AudioSourceItem.h"

void RegisterFrameAudio() {
    using engine::RegisterComponent;
    RegisterComponent<AudioManager>("AudioManager")
        .Field("musicVolume", &AudioManager::musicVolume)
        .Field("soundVolume", &AudioManager::soundVolume);
    RegisterComponent<AudioSourceItem>("AudioSourceItem").Field("audioname", &AudioSourceItem::audioname);
    RegisterComponent<AudioListenerCtrl>("AudioListenerCtrl").Field("isQuit", &AudioListenerCtrl::isQuit);
}
