// A prop that opens on one tap and closes on the next by playing the same
// armature animation forward, then backward from its end. Taps come from
// the TouchItem on its object.
#pragma once

#include <string>

#include "engine/asset/Registry.h"
#include "engine/media/ArmatureComponent.h"

// Carries the direction of the next play: false after a forward play, true after a backward one.
using OnAnimFinished = engine::SceneEvent<bool>;

class PlayDBAnimFB : public engine::Component {
public:
    static constexpr float kFadeIn = 0.2f;

    // Empty: the animation the armature shows when it starts.
    std::string startAnimName;
    std::string animName;
    // True: the next tap plays forward.
    bool isForword = true;
    // True: ready for a tap.
    bool isPlayDone = true;
    OnAnimFinished onAnimFinished;
    engine::Ref<engine::ArmatureComponent> UAC;

    // Takes the armature, fades the start animation in and listens to the object's TouchItem.
    void Start() override;

    virtual void PlayDBAmin();

protected:
    virtual void OnComplete(const std::string& type, const engine::ArmatureEventObject& e);
};
