// A make-up tool (a brush, a lipstick). Held with its tip near the same
// character's head for two checks in a row, it gives that character the
// make-up face, leaves the finger by itself and goes into the character's
// hand. While held it loops its sound and shows its particles.
#pragma once

#include "characters/CharaTouVessel.h"
#include "engine/routine/Routine.h"
#include "frame/SoundType.h"
#include "play/Toys.h"

class AudioSourceItem;

class HuaZhuang : public Toys {
public:
    static constexpr float kCheckSeconds = 0.2f;
    // Reach of the tip to a head's hit point, in x and y.
    static constexpr float kReach = 1.0f;

    // The previous check found a head.
    bool canAddWater = false;
    // The first particle system's object among the children; shown only while held.
    engine::Ref<engine::GameObject> effect;
    // Looped while held; set per object.
    SoundType dragPlaySound = SoundType::none;
    // The tip, child "huaZhuangPoint".
    engine::Ref<engine::GameObject> huaZhuangPoint;
    engine::Ref<AudioSourceItem> sourceItem;
    // Whether the release runs the ordinary drop; cleared by a make-up.
    bool isHitAllVessel = true;

    // Base start step, then the tip, the effect and the press and release
    // handlers (after the base lift and release).
    void Start() override;
    void ToHitAllVessel() override;
    // The front-most head of a character, awake and not made up, whose hit
    // point lies within reach of the tip; none when there is none.
    CharaTouVessel* HitTouOnDrag();

private:
    engine::Coroutine hitTou_;

    void OnPress();
    void OnRelease();
    // Two checks kCheckSeconds apart on the same head make it up.
    engine::Routine HitTou();
    void MakeUp(CharaTouVessel* tou);
    engine::Vector3 TipPosition();
};
