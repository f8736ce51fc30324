/*
 * A touch-down starts a delay, the delay starts an alpha fade, and the end of the fade calls
 * EndAblation, which resets the toy and its colour. Ablation_Bool stays set across the whole
 * chain, so one melt runs at a time. The delay and the fade are kept in fields so that OnDestroy
 * can stop either.
 */
#include "props/switchers/Toys_Ablation.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "play/TouchFrame.h"
#include "play/Vessel.h"
#include "play/Toys.h"

void Toys_Ablation::Start() {
    toy_ = GetComponent<Toys>();
    if (!toy_) return;
    engine::Ref<Toys_Ablation> self(this);
    toy_->MyOnTouchDown.AddListener({GetHandle(), "Toys_Ablation.down"}, [self] {
        if (self) self->OnTouchDown();
    });
}

void Toys_Ablation::OnDestroy() {
    CoroutineUtils::StopCorounine_z(ablation_Coro);
    fade_.Kill();
}

void Toys_Ablation::OnTouchDown() {
    // The display is checked before the flag is set; otherwise an object with nothing to fade
    // would go through the delay for no visible melt.
    if (Ablation_Bool || !GetComponent<engine::SpriteRenderer>()) return;
    Ablation_Bool = true;
    CoroutineUtils::StopCorounine_z(ablation_Coro);
    engine::Ref<Toys_Ablation> self(this);
    CallBack<> fade = [self] {
        if (self) self->StartFade();
    };
    // With the default values the fade begins 5 s after the touch and ends about 1 s later.
    ablation_Coro = CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(fade, Ablation_DelayTime));
}

void Toys_Ablation::StartFade() {
    engine::Ref<engine::SpriteRenderer> sr(GetComponent<engine::SpriteRenderer>());
    engine::Ref<Toys_Ablation> self(this);
    // The display may have gone during the delay; ending at once still clears the flag and
    // rebuilds the toy.
    if (!sr) {
        EndAblation();
        return;
    }
    fade_.Kill();
    fade_ = engine::tween::Alpha([sr] { return sr ? sr->color : engine::Color::White(); },
                                 [sr](engine::Color c) {
                                     if (sr) sr->color = c;
                                 },
                                 0, Ablation_Time, engine::Ref<engine::GameObject>(gameObject()))
                .OnComplete([self] {
                    if (self) self->EndAblation();
                });
}

void Toys_Ablation::EndAblation() {
    Ablation_Bool = false;
    Toys* toy = toy_.Get();
    if (toy) {
        // The forced release raises the touch-up, so the toy's drop still runs.
        if (toy->FingerID >= 0)
            if (TouchFrame* frame = TouchFrame::Instance()) frame->RemoveTouchItem_Up(toy);
        // The rebuild forgets its container without telling it; leave it first,
        // so a hand does not go on holding a toy that is gone.
        if (toy->parentVessel) toy->OutVessel(true);
        toy->RebuildAndInVessel();
    }
    // The fade left alpha at 0. The whole colour is replaced, so a tint set earlier gives way to
    // plain white.
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->color = engine::Color{1, 1, 1, 1};
}
