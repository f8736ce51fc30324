// A toy button whose figure, on a child, opens on one click and closes on
// the next; an opening played once goes on into its loop, and an optional
// object is shown while open.
#pragma once

#include <string>

#include "engine/media/SkeletonAnimation.h"
#include "play/MyCollButton.h"

class Toys_SpineCollBtn : public MyCollButton {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAni;
    // The child that carries the skeleton.
    std::string spineName;
    bool spineIsOpen = false;
    std::string openName;
    std::string closeName;
    std::string loopName;
    // True plays opening and closing once; false loops them.
    bool isOneLoop = true;
    engine::Ref<engine::GameObject> gameObj;

    // The button's start, then the figure on the child `spineName`.
    void Start() override;
    // The button's own hook first, then the completion listener goes.
    void OnDestroy() override;

    virtual void OnClick();

protected:
    virtual void OnComplete(engine::TrackEntry* entry);
};
