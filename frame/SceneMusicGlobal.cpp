/*
 * Keeps a stack of tracks for one location and asks AudioManager for the one that should play.
 * Start fixes the location and its default track and subscribes to CloseLoading; after that,
 * pushes, removals and the event each choose the music.
 */
#include "frame/SceneMusicGlobal.h"

#include <algorithm>
#include <string>

#include "frame/AudioManager.h"
#include "frame/MyEvent.h"
#include "play/MyGlobal.h"

SceneMusicGlobal* SceneMusicGlobal::Instance() {
    if (SceneMusicGlobal* live = instance_.Get()) return live;
    if (!engine::Engine::HasCurrent()) return nullptr;
    SceneMusicGlobal* found = engine::Engine::Current().FindObjectOfType<SceneMusicGlobal>();
    instance_ = found;
    return found;
}

void SceneMusicGlobal::Start() {
    sceneType = MyGlobal::Instance()->ActiveScene_Enum;
    if (defSoundBg == SoundType::none) {
        SoundType own = SoundType::none;
        // ElvesHole looks up ElvesHole_Bg. When SoundType has no such name, the default stays
        // none.
        if (engine::TryParseEnum(std::string(engine::EnumName(sceneType)) + "_Bg", own)) defSoundBg = own;
    }
    MyEvent::Instance()->CloseLoading.Add(this, &SceneMusicGlobal::OnCloseLoading);
}

void SceneMusicGlobal::OnDisable() {
    // The check keeps one component from clearing the reference when another is already stored.
    if (instance_.Get() == this) instance_.Reset();
}

void SceneMusicGlobal::OnCloseLoading(SceneNameType sceneName) {
    // Requests the top track again once this location's loading screen closes; an empty stack
    // requests nothing.
    if (sceneName == sceneType && !musicSounds.empty()) AudioManager::Instance()->PlayMusic(musicSounds.back(), true);
}

void SceneMusicGlobal::AddMusicSound(SoundType soundType) {
    // A track already in the stack keeps its place, and the music is left alone.
    if (std::find(musicSounds.begin(), musicSounds.end(), soundType) != musicSounds.end()) return;
    musicSounds.push_back(soundType);
    AudioManager::Instance()->PlayMusic(soundType, true);
}

void SceneMusicGlobal::RemoveMusicSound(SoundType soundType) {
    auto it = std::find(musicSounds.begin(), musicSounds.end(), soundType);
    if (it != musicSounds.end()) musicSounds.erase(it);
    // From [A, B], removing A requests B again; removing B instead goes back to A. A track that is
    // not in the stack also ends in a request for the top.
    AudioManager::Instance()->PlayMusic(musicSounds.empty() ? defSoundBg : musicSounds.back(), true);
}
