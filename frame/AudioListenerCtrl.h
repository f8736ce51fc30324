// Keeps one audio listener alive: the holder lives on an object
// "AudioListener" with the engine's listener, and when that object goes
// outside quitting a fresh holder appears under the audio manager.
#pragma once

#include "engine/core/Core.h"

class AudioListenerCtrl : public engine::Component {
public:
    bool isQuit = false;

    // A new "AudioListener" object under `parent` with a holder and a listener.
    static AudioListenerCtrl* Create(engine::Transform* parent);

    void OnApplicationQuit() override;
    // Outside quitting, replaces itself under the live audio manager.
    void OnDestroy() override;
};
