/*
 * Grows and turns a child glow through two tweens: the growth is made anew at each play, while the
 * turn is built once by Init and reused. Start plays the effect by itself.
 */
#include "props/effects/SpecialEffect.h"

#include "engine/log/Log.h"

namespace DezoEffect {

engine::Tween MakeGlowTurn(engine::Transform* glow) {
    engine::Tween turn = engine::tween::LocalRotate(glow, {0, 0, 90}, 1, engine::tween::RotateMode::Plain);
    // Incremental loops add to each other, 90 degrees after one second and 180 after two, instead
    // of jumping back to the start. Without auto-kill the tween stays usable for later restarts.
    turn.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental).SetAutoKill(false);
    turn.Pause();
    return turn;
}

void SpecialEffect::Start() { PlayEffect(); }

void SpecialEffect::Init() {
    if (isInit) return;
    isInit = true;
    engine::Transform* glow = transform()->Find("guang");
    if (!glow) {
        engine::LogWarning("SpecialEffect on " + gameObject()->name() + ": no child \"guang\"");
        return;
    }
    guang_Tf = glow->gameObject();
    glow->SetLocalScale({0, 0, 0});
    rotateTween = MakeGlowTurn(glow);
}

void SpecialEffect::PlayEffect() {
    gameObject()->SetActive(true);
    // PlayEffect is public and may run before Start, so it makes sure of the setup itself.
    Init();
    if (!guang_Tf) return;
    scaleTween.Kill();
    scaleTween = engine::tween::Scale(guang_Tf->transform(), 1, kGrowSeconds);
    rotateTween.Restart();
}

void SpecialEffect::StopEffect() {
    gameObject()->SetActive(false);
    scaleTween.Kill();
    rotateTween.Rewind();
    if (guang_Tf) guang_Tf->transform()->SetLocalScale({0, 0, 0});
}

}  // namespace DezoEffect
