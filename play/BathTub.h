// A bath tub: bubbles and running water while its container holds an item,
// the shower head turning the water on and off, and the water sound.
#pragma once

#include "engine/core/Core.h"
#include "frame/AudioSourceItem.h"
#include "play/MyCollButton.h"
#include "play/Vessel.h"

class BathTub : public engine::Component {
public:
    // "Bubble" below the tub when not set; may be missing.
    engine::Ref<engine::GameObject> bubble_Part;
    // "Waterdrops" below the tub when not set.
    engine::Ref<engine::GameObject> water_Part;
    // The container on the tub's own object when not set; may be missing.
    engine::Ref<Vessel> vessel;
    engine::Ref<MyCollButton> pentou;

    void Awake() override;
    void Start() override;
    // The sound comes back with the location while the tub holds something.
    void OnEnable() override;
    void OpenWater();
    void CloseWater();

private:
    engine::Ref<AudioSourceItem> sourceItem;
    void SetBubbles(bool on);
    void PlayWaterSound();
};
