// A toy button whose figure, on a child, plays its opening once on a click
// and then loops a follow-up animation when one is named.
#pragma once

#include <string>

#include "engine/media/SkeletonAnimation.h"
#include "play/MyCollButton.h"

class Toys_SpineClickBtn : public MyCollButton {
public:
    engine::Ref<engine::SkeletonAnimation> spine_animation;
    // The child that carries the skeleton.
    std::string spineName;
    std::string openName;
    // "" for none.
    std::string endName;

    // The button's start, then the figure on the child `spineName`.
    void Start() override;
    // The button's own hook first, then the completion listener goes.
    void OnDestroy() override;

    virtual void OnClick();

protected:
    virtual void OnComplete(engine::TrackEntry* entry);
};
