/*
 * Applies the run-wide flag DontDestory::isDay to one location's scenery and runs the animated
 * switch between its two looks. InitDay sets everything at once, from Awake and whenever the
 * scene-load event fires; ChangeDay, reached by a tap, starts the fades and the sun's journey and
 * stores the new flag. The parts of a running switch report to PartDone, which counts
 * pendingParts_ down and reopens isFinished at zero. The count must therefore be set before a part
 * starts and must match the number of parts that will report.
 */
#include "props/ChangeWeather.h"

#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "frame/AudioManager.h"
#include "frame/DontDestory.h"
#include "frame/MyEvent.h"
#include "play/MyCollButton.h"
#include "play/MyGlobalLight.h"
#include "play/Sun_Btn.h"

namespace {
constexpr float kFadeTime = 1.0f;
constexpr float kSetTime = 1.2f;
constexpr float kRiseTime = 1.0f;
constexpr float kSetX = -14.0f;
constexpr float kRiseX = 12.0f;

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objs, bool show) {
    for (const engine::Ref<engine::GameObject>& o : objs)
        if (engine::GameObject* go = o.Get()) go->SetActive(show);
}

void SetAlpha(const engine::Ref<engine::SpriteRenderer>& sr, float alpha) {
    if (engine::SpriteRenderer* r = sr.Get()) r->color.a = alpha;
}
}  // namespace

void ChangeWeather::Awake() {
    if (haveSunMoon) {
        if (engine::GameObject* sun = sun_Tf.Get()) {
            // SunDown's second leg ends at this place, so it has to be read before a journey moves
            // the sun.
            sunStartPos = sun->transform()->localPosition();
            if (Sun_Btn* button = sun->GetComponent<Sun_Btn>()) button->onClickSun.Add(this, &ChangeWeather::ChangeDay);
            else engine::LogWarning("ChangeWeather: the sun of " + gameObject()->name() + " has no Sun_Btn");
        } else {
            engine::LogWarning("ChangeWeather: " + gameObject()->name() + " has haveSunMoon but no sun_Tf");
        }
    } else if (MyCollButton* button = gameObject()->GetComponent<MyCollButton>()) {
        button->OnMouseClick.Add(this, &ChangeWeather::ChangeDay);
    }
    if (MyEvent* hub = MyEvent::Instance()) hub->LoadSceneDone.Add(this, &ChangeWeather::OnLoadSceneDone);
    InitDay();
}

void ChangeWeather::OnDestroy() {
    if (MyEvent* hub = MyEvent::LiveInstance()) hub->LoadSceneDone.Remove(this, &ChangeWeather::OnLoadSceneDone);
    // Unlike KillFades, this does not ask the tweens to complete, as the switch no longer has to
    // be counted to its end.
    for (engine::Tween& t : fades_) t.Kill();
    sunX_.Kill();
    sunY_.Kill();
}

void ChangeWeather::OnLoadSceneDone(SceneNameType) { InitDay(); }

// Jumps straight to the state of the flag: with isDay false the night pictures get alpha 1 and the
// day pictures alpha 0.
void ChangeWeather::InitDay() {
    // A fade still running would otherwise overwrite the flag's pictures.
    KillFades();
    const bool isDay = DontDestory::isDay;
    if (haveSunMoon) ChangeSunMoon(isDay);
    for (const auto& sr : night) SetAlpha(sr, isDay ? 0.0f : 1.0f);
    for (const auto& sr : day) SetAlpha(sr, isDay ? 1.0f : 0.0f);
    ChangeDayNightObj(isDay);
}

void ChangeWeather::ChangeDay() {
    // A tap during a running switch is dropped, not queued.
    if (!isFinished) return;
    isFinished = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::changeWeather, false);
    // Has to come before the new count is set, or a leftover fade's completion would be counted
    // against the new switch.
    KillFades();
    const bool toDay = !DontDestory::isDay;
    // Counts what will report back: the sun plus three day and three night pictures give 1 + 6 =
    // 7. Empty references are left out because Fade returns on them without ever calling PartDone.
    pendingParts_ = haveSunMoon && sun_Tf ? 1 : 0;
    for (const auto& list : {&day, &night})
        for (const auto& sr : *list)
            if (sr) ++pendingParts_;
    // With nothing to wait for, PartDone would never run and taps would stay blocked.
    if (pendingParts_ == 0) isFinished = true;
    if (haveSunMoon) SunDown(toDay);
    for (const auto& sr : day) Fade(sr, toDay ? 1.0f : 0.0f);
    for (const auto& sr : night) Fade(sr, toDay ? 0.0f : 1.0f);
    ChangeDayNightObj(toDay);
    // Stored while the fades are still running, so an InitDay that comes in mid-switch applies the
    // new state and not the old one.
    DontDestory::isDay = toDay;
    if (MyGlobalLight* light = MyGlobalLight::Instance()) light->ChangeSunLight(!toDay);
}

void ChangeWeather::ChangeSunMoon(bool isSun) {
    if (engine::GameObject* sun = sun_Spr.Get()) sun->SetActive(isSun);
    if (engine::GameObject* moon = moon_Spr.Get()) moon->SetActive(!isSun);
}

void ChangeWeather::ChangeDayNightObj(bool isDay) {
    ShowAll(day_Objs, isDay);
    ShowAll(night_Objs, !isDay);
}

// Two legs: 1.2 s down to x -14 and y 0, then a jump to x 12 and 1 s up to the start place. That
// makes 2.2 s against 1 s for the fades, so the sun normally ends the switch. Only the x tweens
// carry the completions; the y tweens just shape the path.
void ChangeWeather::SunDown(bool isSun) {
    engine::GameObject* sun = sun_Tf.Get();
    if (!sun) {
        engine::LogWarning("ChangeWeather: " + gameObject()->name() + " has no sun_Tf to set");
        return;
    }
    sunX_.Kill();
    sunY_.Kill();
    engine::Transform* t = sun->transform();
    engine::Ref<ChangeWeather> self(this);
    sunY_ = engine::tween::LocalMoveY(t, 0, kSetTime).SetEase(engine::Ease::InQuad);
    sunX_ = engine::tween::LocalMoveX(t, kSetX, kSetTime).SetEase(engine::Ease::Linear).OnComplete([self, isSun] {
        ChangeWeather* w = self.Get();
        engine::GameObject* o = w ? w->sun_Tf.Get() : nullptr;
        if (!o) return;
        engine::Transform* tf = o->transform();
        // Both tweens of the first leg last equally long, so the y one may still have a last step
        // to write over the new position.
        w->sunY_.Kill();
        tf->SetLocalPosition({kRiseX, 0, tf->localPosition().z});
        // The collider stays off while the sun or moon rises and comes back on with the last step.
        w->SetSunCollider(false);
        // The pictures are swapped at the turning point between the legs, after the jump to the
        // rising side.
        w->ChangeSunMoon(isSun);
        w->sunY_ = engine::tween::LocalMoveY(tf, w->sunStartPos.y, kRiseTime);
        w->sunX_ = engine::tween::LocalMoveX(tf, w->sunStartPos.x, kRiseTime)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([self] {
                           if (ChangeWeather* cw = self.Get()) {
                               cw->SetSunCollider(true);
                               cw->PartDone();
                           }
                       });
    });
}

void ChangeWeather::Fade(const engine::Ref<engine::SpriteRenderer>& sr, float alpha) {
    engine::SpriteRenderer* r = sr.Get();
    if (!r) return;
    engine::Ref<ChangeWeather> self(this);
    engine::Tween fade = engine::tween::Alpha([sr] { return sr ? sr->color : engine::Color::White(); },
                                              [sr](engine::Color c) {
                                                  if (engine::SpriteRenderer* s = sr.Get()) s->color = c;
                                              },
                                              alpha, kFadeTime, engine::Ref<engine::GameObject>(r->gameObject()))
                             .OnComplete([self] {
                                 if (ChangeWeather* w = self.Get()) w->PartDone();
                             });
    fades_.push_back(fade);
}

void ChangeWeather::KillFades() {
    // Completing them counts their parts done, so the switch still ends.
    std::vector<engine::Tween> running;
    // The completions run while the loop walks a local list, so fades_ is already empty and free
    // to change.
    running.swap(fades_);
    for (engine::Tween& t : running) t.Kill(true);
}

void ChangeWeather::PartDone() {
    // SunDown is public and may end without a counted switch; the check keeps the count from
    // dropping below zero.
    if (pendingParts_ > 0 && --pendingParts_ == 0) isFinished = true;
}

void ChangeWeather::SetSunCollider(bool on) {
    engine::GameObject* sun = sun_Tf.Get();
    if (!sun) return;
    if (engine::Collider2D* coll = sun->GetComponent<engine::Collider2D>()) coll->SetEnabled(on);
}
