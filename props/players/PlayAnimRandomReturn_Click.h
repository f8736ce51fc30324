// An animated figure under the little dragon with an idle cycle: "hd" twice,
// then a random animation twice, over and over, until the little dragon on
// its parent is unlocked. A tap only moves the index and plays a sound; the
// figure stays in its cycle.
#pragma once

#include <string>
#include <vector>

#include "engine/media/SkeletonAnimation.h"
#include "frame/SoundType.h"
#include "play/MyCollButton.h"

class PlayAnimRandomReturn_Click : public MyCollButton {
public:
    static constexpr const char* kIdleName = "hd";

    std::vector<std::string> animNames;
    bool isPlayInOrder = true;
    int nowPlayIndex = 0;
    std::vector<SoundType> soundType;
    float delayAudio = 0;
    // True runs the idle cycle.
    bool isNoClick = false;
    // Idle plays counted in the current cycle.
    int NoClick = 0;
    engine::Ref<engine::SkeletonAnimation> skeletonAni;
    // The random animation of the current cycle.
    std::string RandomName;

    // The button's start, the skeleton on its object or below, and with
    // isNoClick the first "hd".
    void Start() override;

    virtual void OnClick();

protected:
    virtual void OnComplete(engine::TrackEntry* entry);

private:
    bool DragonUnlocked() const;
    void PlayOnce(const std::string& name);
};
