// One page of the opening comic. Pages chain through nextGameObj; the last
// animated page stores watchedOPAnim and goes on to the boot loader.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/ui/Button.h"

class SpineAniPlay : public engine::Component {
public:
    static constexpr const char* kLastPage = "end4";

    // The page has no animation and pops in by scale instead.
    bool isNoSpineAni = false;
    std::string aniName = "animation";
    // The page slides in from off-screen before it plays.
    bool IsMove = false;
    engine::Ref<engine::GameObject> nextGameObj;
    // Enabled on the last page; what it does is wired in the scene.
    engine::Ref<engine::Button> closeBtn;

    // Kept at run time.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    float MoveX = 0;
    float startX = 0;

    void Start() override;

    void PlaySpineAni();
    // Completion of the page's animation.
    void EndAni(engine::TrackEntry* entry);

private:
    void FindAnimation();
    void SubscribeEnd();
    void UnsubscribeEnd();
    bool started_ = false;
    bool subscribed_ = false;
};
