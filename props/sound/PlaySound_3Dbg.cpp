/*
 * Starts the sound once on Start and again each time the hub reports that sceneType has loaded,
 * keeping the channel in sourceItem so that the next start can stop it.
 */
#include "props/sound/PlaySound_3Dbg.h"

#include "frame/AudioManager.h"
#include "frame/MyEvent.h"
#include "props/HeldSound.h"

void PlaySound_3Dbg::Start() {
    if (MyEvent* hub = MyEvent::Instance()) hub->LoadSceneDone.Add(this, &PlaySound_3Dbg::OnLoadSceneDone);
    playSound();
}

void PlaySound_3Dbg::OnDestroy() {
    if (MyEvent* hub = MyEvent::LiveInstance()) hub->LoadSceneDone.Remove(this, &PlaySound_3Dbg::OnLoadSceneDone);
}

void PlaySound_3Dbg::OnLoadSceneDone(SceneNameType location) {
    if (location == sceneType) playSound();
}

void PlaySound_3Dbg::playSound() {
    StopHeldSound(sourceItem, soundItem);
    AudioManager* audio = AudioManager::Instance();
    AudioSourceItem* channel = audio ? audio->PlaySound_3D(soundItem, true) : nullptr;
    // Stored even when null, so a request that got no channel does not leave the old one held.
    sourceItem = channel;
    if (!channel) return;
    engine::Transform* t = channel->transform();
    t->SetParent(transform(), true);
    // Only x is taken from the prop; this comes after the reparenting so that the final position
    // has y and z at 0.
    t->SetPosition({transform()->position().x, 0, 0});
}
