// A background sound placed in the scene: it loops from the prop's x and is
// loudest when the camera, which carries the listener, is near it. Entering
// its location starts it again, since the switch stopped every sound.
#pragma once

#include "engine/core/Core.h"
#include "frame/AudioSourceItem.h"
#include "frame/SceneNameType.h"
#include "frame/SoundType.h"

class PlaySound_3Dbg : public engine::Component {
public:
    engine::Ref<AudioSourceItem> sourceItem;
    SoundType soundItem = SoundType::none;
    // The location it belongs to.
    SceneNameType sceneType = SceneNameType::None;

    void Start() override;
    void OnDestroy() override;
    // One loop at a time: a loop still running on the held channel is stopped first.
    void playSound();

private:
    void OnLoadSceneDone(SceneNameType location);
};
