// A button that plays its particles: as a switch (isLoop) each click turns
// them on or off, otherwise each click plays them once.
#pragma once

#include "engine/particles/Particles.h"
#include "play/MyCollButton.h"

class ClickPlayEffect : public MyCollButton {
public:
    engine::Ref<engine::ParticleSystem> par;
    bool isPlay = false;
    bool isLoop = true;

    // The button's own start, then the state applied once.
    void Start() override;

protected:
    // Applies isPlay to par; island props override it to drive more than particles.
    virtual void ChangeParStates();

private:
    void OnClick();
};
