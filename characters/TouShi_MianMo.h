// A face mask: once on a face it cannot be taken off; it shows on the face
// for 3 s, fades out over 1 s, then leaves the head and respawns at its start
// place.
#pragma once

#include "characters/TouShi.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"

class TouShi_MianMo : public TouShi {
public:
    static constexpr float kOnFaceSeconds = 3.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // The mask as seen on the face, child "MaskInFace".
    engine::Ref<engine::SpriteRenderer> maskInFaceSR;
    // The object showing the mask as held; set per object.
    engine::Ref<engine::GameObject> maskHold;

    void Start() override;
    void RebuildReset() override;
    // Put on: untouchable, and the timed sequence starts. Taking off changes
    // nothing; looks and colliders stay as the scene gave them.
    void EnableColl(bool isInTou) override;
    // Unlike other head wear, it may respawn and go in the trash.
    void Reset() override;

private:
    engine::Tween fadeTween_;
    engine::Coroutine onFace_;

    // Looked up on demand: a mask authored on a head is put on before its start step.
    engine::SpriteRenderer* MaskInFace();
    engine::Routine OnFace();
};
