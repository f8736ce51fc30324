/*
 * Keeps an armature in a start animation and interrupts it with a random one, on a timer or on a
 * tap. Start chooses one of the two triggers, and both end in the same argument-free PlayDBAmin.
 * That method remembers its pick in lastAnimName, by which OnComplete recognises its end and
 * returns to the start animation. The armature's last animation name serves as the idle test.
 */
#include "props/players/PlayAnimRandomTime.h"

#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "play/MyCollButton.h"
#include "props/players/PlayerParts.h"

void PlayAnimRandomTime::Start() {
    if (!UAC) UAC = players::ArmatureAtOrBelow(this, "PlayAnimRandomTime");
    if (engine::ArmatureComponent* a = UAC.Get()) {
        a->AddEventListener(engine::kArmatureComplete, this, &PlayAnimRandomTime::OnComplete);
        // The name has to be filled in before any request, because PlayDBAmin compares against it
        // to see whether the figure idles.
        if (startAnimName.empty()) startAnimName = a->animation().lastAnimationName();
        a->animation().Play(startAnimName);
    }
    // One trigger or the other, not both. The cast for the button picks the overload without
    // arguments, as the name alone would be ambiguous.
    if (randomPlay)
        StartCoroutine(RandomTimer(engine::Ref<PlayAnimRandomTime>(this)));
    else
        players::ButtonOf(gameObject())
            ->OnMouseClick.Add(this,
                               static_cast<void (PlayAnimRandomTime::*)()>(&PlayAnimRandomTime::PlayDBAmin));
}

engine::Routine PlayAnimRandomTime::RandomTimer(engine::Ref<PlayAnimRandomTime> self) {
    for (int waits = 0; self; ++waits) {
        // Waits are counted, not plays: with loopsTimes 3 there are three waits, and one that ends
        // while the figure is busy is used up. A value of 0 ends the routine before the first
        // wait.
        if (self->loopsTimes != -1 && waits >= self->loopsTimes) co_return;
        // A named local: the compiler in use mishandles temporaries inside co_await.
        engine::Wait pause =
            engine::WaitForSeconds(engine::Random::Range(self->delayTime1, self->delayTime2));
        co_await pause;
        if (!self) co_return;
        self->PlayDBAmin();
    }
}

void PlayAnimRandomTime::PlayDBAmin() {
    engine::ArmatureComponent* a = UAC.Get();
    // A request made while another animation is the last one played is dropped, not queued, along
    // with its sound and event.
    if (!a || a->animation().lastAnimationName() != startAnimName) return;
    if (animNames.empty()) {
        engine::LogWarning("PlayAnimRandomTime: " + gameObject()->name() + " has no animations");
        return;
    }
    if (playSoundType != SoundType::none) {
        // Copied so that the delayed callback needs nothing from this component.
        const SoundType sound = playSoundType;
        CallBack<> play = [sound] {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
        };
        CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(play, soundDely));
    }
    // Listeners run before the animation is picked, so lastAnimName still holds the previous one
    // for them.
    onTargetAnimPlay.Invoke();
    lastAnimName = animNames[players::RandomIndex(animNames.size())];
    a->animation().FadeIn(lastAnimName, kFadeIn, 1);
}

void PlayAnimRandomTime::PlayDBAmin(const std::string& animName) {
    if (engine::ArmatureComponent* a = UAC.Get()) a->animation().Play(animName, 1);
}

void PlayAnimRandomTime::OnComplete(const std::string&, const engine::ArmatureEventObject& e) {
    // The armature reports the end of other animations too; only the remembered pick sends the
    // figure back.
    if (!e.animationState || e.animationState->name() != lastAnimName) return;
    // Raised before the start animation is played again.
    onAnimBackPlay.Invoke();
    if (engine::ArmatureComponent* a = UAC.Get()) a->animation().Play(startAnimName, 0);
}
