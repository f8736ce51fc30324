// A tap plays the tap animation once, then the prop returns to its idle
// animation (or an empty track). Taps come from the MyCollButton and the
// TouchItem on its object, whichever exist.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/media/SkeletonAnimation.h"

class MyCollButton;
class TouchItem;

class SpineAni_CollBtn : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<MyCollButton> collButton;
    std::string startAniName;
    std::string AniName;
    bool CanPaly = true;
    engine::Ref<TouchItem> touchItem;
    // False makes the button play only once; touches still play.
    bool IsCanClick = true;

    // Takes the button and the item of its object; the skeleton from its object or below when unset.
    void Start() override;

    virtual void OnClick();

protected:
    virtual void OnComplete(engine::TrackEntry* entry);
};
