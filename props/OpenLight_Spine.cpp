/*
 * A tap changes the global light, starts the looping animation for the new state and then flips
 * isOpen.
 */
#include "props/OpenLight_Spine.h"

#include "play/MyCollButton.h"
#include "play/MyGlobalLight.h"

void OpenLight_Spine::Start() {
    skeletonAni = gameObject()->GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAni) engine::LogWarning("OpenLight_Spine: " + gameObject()->name() + " has no skeleton");
    if (MyCollButton* button = gameObject()->GetComponent<MyCollButton>())
        button->OnMouseClick.Add(this, &OpenLight_Spine::PlayDBAmin);
    else
        engine::LogWarning("OpenLight_Spine: " + gameObject()->name() + " has no MyCollButton");
}

void OpenLight_Spine::PlayDBAmin() {
    // Runs before the flip, so an open lamp passes true as it closes.
    if (MyGlobalLight* light = MyGlobalLight::Instance()) light->ChangeLight(isOpen, 1);
    if (engine::SkeletonAnimation* skeleton = skeletonAni.Get(); skeleton && skeleton->valid())
        skeleton->state().SetAnimation(0, isOpen ? toCloseName : toOpenName, true);
    // Flips even without a valid skeleton, keeping the state in step with the light change.
    isOpen = !isOpen;
}
