/*
 * Turns each tap into an animation, a delayed sound and an event. Start finds the armature and
 * hooks the button, and OnClick does the rest, with nowPlayIndex carrying the place in the list
 * from one tap to the next.
 */
#include "props/players/PlayAnimRandom_Click.h"

#include "frame/AudioManager.h"
#include "frame/DelayToInvoke.h"
#include "play/MyCollButton.h"
#include "props/players/PlayerParts.h"

void PlayAnimRandom_Click::Start() {
    if (!UAC) UAC = players::ArmatureAtOrBelow(this, "PlayAnimRandom_Click");
    players::ButtonOf(gameObject())->OnMouseClick.Add(this, &PlayAnimRandom_Click::OnClick);
}

void PlayAnimRandom_Click::OnClick() {
    // A figure without animations ignores the tap entirely: no sound is played and no event
    // raised.
    if (animNames.empty()) {
        engine::LogWarning("PlayAnimRandom_Click: " + gameObject()->name() + " has no animations");
        return;
    }
    nowPlayIndex = players::NextIndex(nowPlayIndex, animNames.size(), isPlayInOrder);
    // Only the animation needs the armature; without one the tap still moves the index, plays its
    // sound and raises the event.
    if (engine::ArmatureComponent* a = UAC.Get())
        a->animation().FadeIn(animNames[static_cast<std::size_t>(nowPlayIndex)], kFadeIn, -1, 0, "",
                              engine::AnimationFadeOutMode::SameLayerAndGroup);
    // The sound is optional and drawn at random, even when the animations go in order.
    if (!soundType.empty()) {
        const SoundType sound = soundType[players::RandomIndex(soundType.size())];
        CallBack<> play = [sound] {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
        };
        StartCoroutine(DelayToInvoke::DelayToInvokeDo(play, delayAudio));
    }
    // Raised during the tap itself, without waiting for delayAudio or for the animation to end.
    onTargetAnimPlay.Invoke();
}
