// A tap plays one of several animations, drawn at random, then the prop
// returns to its idle animation. Leaves the button's clickability alone.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/SkeletonAnimation.h"

class MyCollButton;
class TouchItem;

class SpineLiseAni_CollBtn : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<MyCollButton> collButton;
    std::string startAniName;
    std::vector<std::string> AniName;
    bool CanPaly = true;
    engine::Ref<TouchItem> touchItem;

    // Takes the button and the item of its object; the skeleton from its object or below when unset.
    void Start() override;

    virtual void OnClick();

protected:
    // Any animation but the idle one ends the play.
    virtual void OnComplete(engine::TrackEntry* entry);
};
