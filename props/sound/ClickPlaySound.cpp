/*
 * Two ways of playing share the channel in sourceItem: a click plays the sound once, while
 * entering or leaving a hand's container starts and ends the held sound. Both stop what the
 * channel holds before they play. The particles in par follow the hand directly, but after a click
 * a delayed coroutine stops them.
 */
#include "props/sound/ClickPlaySound.h"

#include "characters/CharaHandVessel.h"
#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "play/Toys.h"
#include "props/HeldSound.h"
#include "services/MyFlurry.h"

namespace {

// The cast gives null for a null pointer as well as for another kind of container, so neither
// counts as a hand.
bool IsHand(Vessel* vessel) { return dynamic_cast<CharaHandVessel*>(vessel) != nullptr; }

}  // namespace

void ClickPlaySound::Start() {
    MyCollButton::Start();
    OnMouseClick.Add(this, &ClickPlaySound::OnClick);
    Toys* toy = GetComponent<Toys>();
    if (!toy) return;
    engine::Ref<ClickPlaySound> self(this);
    toy->onOutVessel.AddListener({GetHandle(), "ClickPlaySound.out"}, [self](Vessel* v) {
        if (self) self->OnOutVessel(v);
    });
    toy->onInVessel.AddListener({GetHandle(), "ClickPlaySound.in"}, [self](Vessel* v) {
        if (self) self->OnInVessel(v);
    });
}

void ClickPlaySound::OnDestroy() {
    // The wait does not run on this object, so destroying the object would not end it.
    CoroutineUtils::StopCorounine_z(stopPar_Coro);
    StopHeldSound(sourceItem, soundType);
    MyCollButton::OnDestroy();
}

void ClickPlaySound::OnClick() {
    StopHeldSound(sourceItem, soundType);
    if (AudioManager* audio = AudioManager::Instance()) sourceItem = audio->PlaySound(soundType, false);
    if (!iseffect || !par) return;
    MyFlurry::LogEvent(kClickEvent);
    par->gameObject()->SetActive(true);
    par->Play();
    // A new tap drops the earlier wait, so the particles run for the full time from the last tap:
    // taps at 0 s and 1.5 s stop them at 3.5 s, not at 2 s.
    CoroutineUtils::StopCorounine_z(stopPar_Coro);
    engine::Ref<engine::ParticleSystem> particles = par;
    CallBack<> stop = [particles] {
        if (particles) particles->Stop();
    };
    stopPar_Coro = CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(stop, kParticleSeconds));
}

void ClickPlaySound::PlayAudio() {
    if (par) {
        par->gameObject()->SetActive(true);
        par->Play();
    }
    // A loop still running from the last hand is restarted, not layered.
    StopHeldSound(sourceItem, soundType);
    PlayHeldSound(sourceItem, soundType);
}

void ClickPlaySound::EndAudio() {
    if (par) par->Stop();
    StopHeldSound(sourceItem, soundType);
}

void ClickPlaySound::OnInVessel(Vessel* vessel) {
    if (IsHand(vessel)) PlayAudio();
}

void ClickPlaySound::OnOutVessel(Vessel* vessel) {
    if (IsHand(vessel)) EndAudio();
}
