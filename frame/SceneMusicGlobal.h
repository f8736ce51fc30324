// A location's stack of music tracks: props push and pop tracks; the top
// plays, or the location's own music when the stack is empty.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"
#include "frame/SoundType.h"

class SceneMusicGlobal : public engine::Component {
public:
    std::vector<SoundType> musicSounds;  // last = top
    SoundType defSoundBg = SoundType::none;
    // Its location, the current one when it starts.
    SceneNameType sceneType = SceneNameType::None;

    // The stored component, else the first active one found (the current location's).
    static SceneMusicGlobal* Instance();

    void Start() override;
    // Its location is left: the next Instance looks again.
    void OnDisable() override;

    void AddMusicSound(SoundType soundType);
    void RemoveMusicSound(SoundType soundType);

private:
    void OnCloseLoading(SceneNameType sceneName);
    static inline engine::Ref<SceneMusicGlobal> instance_;
};
