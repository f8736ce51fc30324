// A cart the child drags along its track: along the straight line between
// the track's two ends, or anywhere in the band between their heights. Its
// wheels turn with the finger while it is between the ends, a sound loops
// while it is held, and the camera scrolls at the screen edges.
#pragma once

#include "engine/core/Core.h"
#include "engine/data/Enum.h"
#include "frame/AudioSourceItem.h"
#include "frame/SoundType.h"
#include "play/TouchItem.h"

class KuangChe : public TouchItem {
public:
    PP_NESTED_ENUM(MoveType, line, area);

    engine::Ref<engine::GameObject> left_Tf;
    engine::Ref<engine::GameObject> right_Tf;
    // Degrees of wheel turn per world unit of finger travel in x.
    float wheelRotate = 0;
    // Keep z while dragged; otherwise z follows y (higher is farther back).
    bool freezeZ = false;
    MoveType moveType = MoveType::line;
    // The children "WheelL" and "WheelR", found when it first runs.
    engine::Ref<engine::GameObject> lWheel;
    engine::Ref<engine::GameObject> rWheel;
    // The finger's world point at the last step.
    engine::Vector3 lastPos;
    SoundType moveSound = SoundType::none;
    // The channel of the looping move sound while held.
    engine::Ref<AudioSourceItem> sourceItem;

    // Finds the wheels and hooks the press and release.
    void Start() override;
    // After the ordinary drag moved it: the hook, the wheels, back onto the track.
    void OnTouchDrag() override;
    // Runs on every drag step before the cart is put back on its track.
    virtual void OnKuangCheMove() {}

    void OnDestroy() override;

private:
    void OnPress();
    void OnRelease();
    void SetEdgeScroll(bool on);
};
