/*
 * Tilts the held part and reports items that stay under the stream to onHitIn. Start hides the
 * stream and disables the reach; the press turns both on and starts Pour, and the release undoes
 * this and tilts the part back. Pour needs the reach enabled, so it is started last.
 */
#include "props/pourers/Topple.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "frame/FindHelper.h"
#include "play/TouchItem.h"
#include "props/HeldSound.h"
#include "props/pourers/PourerPoll.h"

namespace {

constexpr float kTiltTime = 0.2f;

}  // namespace

void Topple::Start() {
    if (engine::Transform* drops = FindHelper::FindChild(transform(), "Waterdrops")) effect = drops->gameObject();
    pourers::SetActive(effect, false);
    if (engine::Transform* reach = transform()->Find("HitColl")) toHit_Coll = reach->gameObject()->GetComponent<engine::Collider>();
    if (toHit_Coll) toHit_Coll->SetEnabled(false);
    pourers::ListenToHolding(this, GetComponent<TouchItem>(), "Topple", [](Topple& k) { k.OnTouchDown(); },
                             [](Topple& k) { k.OnTouchUp(); });
}

void Topple::OnTouchDown() {
    PlayHeldSound(sourceItem, SoundType::dropWater);
    // The press and release tweens turn the same part, so the running one is killed before the
    // other begins.
    rotate_Tween.Kill();
    if (toHit_Coll) toHit_Coll->SetEnabled(true);
    pourers::SetActive(effect, true);
    if (dragRotateTf) rotate_Tween = engine::tween::LocalRotate(dragRotateTf->transform(), {0, 0, DragRotate_Z}, kTiltTime);
    StopCoroutine(pour_);
    pour_ = StartCoroutine(Pour());
}

void Topple::OnTouchUp() {
    StopHeldSound(sourceItem, SoundType::dropWater);
    rotate_Tween.Kill();
    pourers::SetActive(effect, false);
    // The part returns to a local rotation of zero, not to a recorded start angle.
    if (dragRotateTf) rotate_Tween = engine::tween::LocalRotate(dragRotateTf->transform(), {0, 0, 0}, kTiltTime);
    StopCoroutine(pour_);
    if (toHit_Coll) toHit_Coll->SetEnabled(false);
}

engine::Routine Topple::Pour() {
    for (;;) {
        hitColls = pourers::Overlapping(toHit_Coll.Get(), hitEnum);
        canAddWater = !hitColls.empty();
        co_await engine::WaitForSeconds(holdDuration);
        // An item is reported again after each wait it stays through: at 0.5 s per wait, one held
        // under for 1.6 s from the first poll is reported three times.
        for (engine::Collider* c : pourers::StillOverlapping(hitColls, toHit_Coll.Get(), hitEnum)) InvokeCallBack(onHitIn, c);
    }
}
