/*
 * Drives an idle cycle purely from the skeleton's Complete event: each play runs once, and its end
 * chooses the next. Start sets the chain going when isNoClick is set, with NoClick and RandomName
 * carrying the cycle's place. Taps run beside it and touch neither of these.
 */
#include "props/players/PlayAnimRandomReturn_Click.h"

#include "frame/AudioManager.h"
#include "frame/DelayToInvoke.h"
#include "locations/den_kitchen/DD_LittleDragon.h"
#include "props/players/PlayerParts.h"

void PlayAnimRandomReturn_Click::Start() {
    MyCollButton::Start();
    if (!skeletonAni) skeletonAni = players::SkeletonAtOrBelow(this, "PlayAnimRandomReturn_Click");
    OnMouseClick.Add(this, &PlayAnimRandomReturn_Click::OnClick);
    engine::SkeletonAnimation* s = skeletonAni.Get();
    if (isNoClick && s) {
        // Hooked before the first play, since the chain goes on only through this handler.
        players::ListenOnce(s->state().Complete, this, &PlayAnimRandomReturn_Click::OnComplete);
        PlayOnce(kIdleName);
    }
}

void PlayAnimRandomReturn_Click::OnClick() {
    // Nothing gives the click back: the figure takes one tap and stays in its cycle.
    canClick = false;
    nowPlayIndex = players::NextIndex(nowPlayIndex, animNames.size(), isPlayInOrder);
    // Without sounds the tap ends here, which also keeps RandomIndex from being asked about an
    // empty list.
    if (soundType.empty()) return;
    const SoundType sound = soundType[players::RandomIndex(soundType.size())];
    // The sound is chosen now and copied into the callback, so a change to the list during the
    // delay has no effect.
    CallBack<> play = [sound] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
    };
    StartCoroutine(DelayToInvoke::DelayToInvokeDo(play, delayAudio));
}

// One cycle by the count: the first "hd" ends at 1 and repeats, the second at 2 and a random
// animation starts, that ends at 3 and repeats, and its second end at 4 resets the count to 0 and
// plays "hd".
void PlayAnimRandomReturn_Click::OnComplete(engine::TrackEntry* entry) {
    ++NoClick;
    // Returning without a new play breaks the chain, so the cycle stops once the current animation
    // has ended.
    if (DragonUnlocked() || !entry) return;
    if (entry->animationName() == kIdleName) {
        // With no animations to draw from, the figure goes on repeating "hd".
        if (NoClick < 2 || animNames.empty()) {
            PlayOnce(kIdleName);
            return;
        }
        RandomName = animNames[players::RandomIndex(animNames.size())];
        PlayOnce(RandomName);
    } else if (NoClick < 4) {
        PlayOnce(RandomName);
    } else {
        NoClick = 0;
        PlayOnce(kIdleName);
    }
}

bool PlayAnimRandomReturn_Click::DragonUnlocked() const {
    // Only the direct parent is looked at; without a dragon there the cycle counts as still locked
    // and goes on.
    engine::Transform* parent = transform()->parent();
    const DD_LittleDragon* dragon = parent ? parent->gameObject()->GetComponent<DD_LittleDragon>() : nullptr;
    return dragon && dragon->isUnlock;
}

void PlayAnimRandomReturn_Click::PlayOnce(const std::string& name) {
    if (engine::SkeletonAnimation* s = skeletonAni.Get(); s && s->valid())
        s->state().SetAnimation(0, name, false);
}
