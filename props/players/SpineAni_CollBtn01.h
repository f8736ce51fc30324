// A picture that turns into an animated figure on a tap and drops one of six
// items; the figure fades out after its animation and, 5 s later, it
// is back at full alpha in a puff of smoke and can be tapped again.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/tween/TweenHandle.h"

class MyCollButton;

class SpineAni_CollBtn01 : public engine::Component {
public:
    static constexpr float kItemDelay = 0.35f;
    static constexpr float kFadeOutSeconds = 1.0f;
    static constexpr float kBackAfter = 5.0f;
    static constexpr int kItemCount = 6;

    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::string AniName;
    // The first six children are the item templates.
    engine::Ref<engine::GameObject> items;
    bool isBingSound = false;

    // Needs the MyCollButton on its object; the figure gets its own materials.
    void Start() override;

    virtual void OnClick();

protected:
    virtual void OnComplete(engine::TrackEntry* entry);

private:
    void DropItem();
    void ComeBack();
    engine::Tween Fade(float alpha, float seconds);

    engine::Ref<MyCollButton> button_;
    engine::Tween fade_;
};
