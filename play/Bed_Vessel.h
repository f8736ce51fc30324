// A bed: the character in it sleeps (a snoring loop, floating Zs, the sleep
// face, its body parts closed) and wakes when taken out. A tap folds the
// quilt back and forth.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "frame/AudioSourceItem.h"
#include "play/MyCollButton.h"
#include "play/Vessel.h"

class Bed_Vessel : public Vessel {
public:
    static constexpr float kQuiltTime = 0.5f;
    static constexpr float kLandTime = 0.3f;
    static constexpr const char* kZParticle = "Z_Particle";

    engine::Ref<engine::GameObject> quilt;
    engine::Vector3 openScale{1, 1, 1};

    void Start() override;
    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    void Reset();

    void Sleep(Goods* sleeper);
    void Wake(Goods* sleeper);
    void QuiltClick();
    bool IsOpened() const { return isOpened; }

private:
    bool isOpened = false;
    engine::Ref<MyCollButton> myCollButton;
    SoundType RnadZZ = SoundType::zz1;
    engine::Ref<AudioSourceItem> sourceItem;
    engine::Ref<engine::GameObject> z_Particle;
    engine::Tween quiltTween;
};
