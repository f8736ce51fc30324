/*
 * Drives two scale tweens, made anew at each enable, and a turn that is built once, then restarted
 * on enable and rewound on disable.
 */
#include "props/effects/ShowSpecial.h"

#include "engine/log/Log.h"
#include "props/effects/SpecialEffect.h"

namespace DezoEffect {

void ShowSpecial::Init() {
    if (isInit) return;
    isInit = true;
    // Done before the search for the glow, so showObj still pops in from nothing when that child
    // is missing.
    if (showObj) showObj->transform()->SetLocalScale({0, 0, 0});
    engine::Transform* glow = transform()->Find("guang");
    if (!glow) {
        engine::LogWarning("ShowSpecial on " + gameObject()->name() + ": no child \"guang\"");
        return;
    }
    guang_Tf = glow->gameObject();
    rotateTween = MakeGlowTurn(glow);
}

void ShowSpecial::OnEnable() {
    Init();
    if (guang_Tf) {
        scaleTween.Kill();
        scaleTween = engine::tween::Scale(guang_Tf->transform(), 1, kGrowSeconds);
        rotateTween.Restart();
    }
    if (showObj) {
        showTween_.Kill();
        showTween_ = engine::tween::Scale(showObj->transform(), 1, kShowSeconds);
        // The pop-in runs from 0.2 s to 0.5 s and so ends together with the glow's growth.
        showTween_.SetDelay(kShowDelay);
    }
}

void ShowSpecial::OnDisable() {
    scaleTween.Kill();
    showTween_.Kill();
    rotateTween.Rewind();
    if (showObj) showObj->transform()->SetLocalScale({0, 0, 0});
}

}  // namespace DezoEffect
