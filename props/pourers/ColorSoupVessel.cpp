/*
 * Start subscribes to the vessel's own onChildAdded, which leads each put-in to OnIngredient.
 * There the item is locked against dragging, the colour is passed to soup and steam if it has one,
 * and the item shrinks and is handed on through OnInTrash. Colour is optional, the swallow is not.
 */
#include "props/pourers/ColorSoupVessel.h"

#include "engine/tween/Tween.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "play/FoodTitle.h"

void ColorSoupVessel::Start() {
    Vessel::Start();
    engine::Ref<ColorSoupVessel> self(this);
    onChildAdded.AddListener({GetHandle(), "ColorSoupVessel.added"}, [self](Goods* g) {
        if (self) self->OnIngredient(g);
    });
    if (soup_SR) soup_SR->color = soupColor;
}

void ColorSoupVessel::OnIngredient(Goods* item) {
    if (!item) return;
    item->SetCanDrag(false);
    FoodTitle* title = item->GetComponent<FoodTitle>();
    engine::Ref<ColorSoupVessel> self(this);
    // All four parts must match to count as no colour; black at half alpha would still tint.
    if (title && title->foodColor != engine::Color{0, 0, 0, 1}) {
        soupColor = title->foodColor;
        CallBack<> steam = [self] {
            // Reads soupColor when the delay ends, not when it was set: after red at 0 s and green
            // at 0.5 s, both callbacks give green.
            if (self && self->hotSmokePart) self->hotSmokePart->startColor = self->soupColor;
        };
        CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(steam, kSteamDelay));
        if (soup_SR) {
            engine::Ref<engine::SpriteRenderer> sr(soup_SR);
            // The new tween reads the colour shown at that moment, so a second ingredient blends
            // on from a half-finished tint.
            colorTween.Kill();
            colorTween = engine::tween::To<engine::Color>([sr] { return sr ? sr->color : engine::Color::White(); },
                                                          [sr](engine::Color c) {
                                                              if (sr) sr->color = c;
                                                          },
                                                          soupColor, kTintTime, soup_SR->gameObject());
            colorTween.SetDelay(kDelay);
        }
    }
    engine::Ref<Goods> food(item);
    item->scaleTween.Kill();
    item->scaleTween = engine::tween::Scale(item->transform(), {0, 0, 0}, kSwallowTime);
    // Shrinking and tinting share the delay and length, both running from 0.3 s to 1.3 s.
    item->scaleTween.SetDelay(kDelay).OnComplete([food] {
        if (food) food->OnInTrash.Invoke();
    });
}

void ColorSoupVessel::Reset() { Mytitle = _MyTitleEnum::food; }
