/*
 * Plays one skeleton animation, not looped, from a delayed coroutine callback.
 */
#include "frame/OPAnim.h"

#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"

using namespace engine;

void OPAnim::Start() {
    if (skeletonAni.empty()) {
        LogWarning("OPAnim: no animation to start");
        return;
    }
    // The lambda captures this reference by value and tests it when the delay ends, so an empty
    // entry is skipped.
    Ref<SkeletonAnimation> first = skeletonAni[0];
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(
        [first] {
            if (first) first->state().SetAnimation(0, "animation", false);
        },
        0.8f));
}

void OPAnim::endPlay(TrackEntry*) {}
