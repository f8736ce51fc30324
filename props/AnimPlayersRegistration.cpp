/*
 * Fills the component registry with the click-animation types: each chain ties a type name to its
 * class, then lists by string the fields and methods to be reached by name. A string and the
 * member pointer beside it are separate, so renaming a member in C++ leaves its key unchanged,
 * while editing the string changes the key. No chain uses the result of another.
 */
#include "engine/asset/Registry.h"
#include "play/MyCollButton.h"
#include "play/TouchItem.h"
#include "props/Registration.h"
#include "props/players/Main_YiLong.h"
#include "props/players/PlayAnimRandomReturn_Click.h"
#include "props/players/PlayAnimRandomTime.h"
#include "props/players/PlayAnimRandom_Click.h"
#include "props/players/PlayDBAnimFB.h"
#include "props/players/SpineAni_CollBtn.h"
#include "props/players/SpineAni_CollBtn01.h"
#include "props/players/SpineLiseAni_CollBtn.h"
#include "props/players/Spine_CollBtn_Effect.h"
#include "props/players/Toys_SpineClickBtn.h"
#include "props/players/Toys_SpineCollBtn.h"
#include "props/players/restBoneNAME.h"

// Registers the skeletal click-animation players.
void RegisterAnimPlayers() {
    using engine::RegisterComponent;
    // Odd spellings such as CanPaly are the keys themselves; a corrected string would no longer
    // match data that uses the present one.
    RegisterComponent<SpineAni_CollBtn>("SpineAni_CollBtn")
        .Field("skeleton", &SpineAni_CollBtn::skeleton)
        .Field("collButton", &SpineAni_CollBtn::collButton)
        .Field("startAniName", &SpineAni_CollBtn::startAniName)
        .Field("AniName", &SpineAni_CollBtn::AniName)
        .Field("CanPaly", &SpineAni_CollBtn::CanPaly)
        .Field("touchItem", &SpineAni_CollBtn::touchItem)
        .Field("IsCanClick", &SpineAni_CollBtn::IsCanClick)
        .Method("OnClick", &SpineAni_CollBtn::OnClick);
    // Takes the same keys as SpineAni_CollBtn except IsCanClick. The pointers name this class, so
    // a field added to both types needs a line in both chains.
    RegisterComponent<SpineLiseAni_CollBtn>("SpineLiseAni_CollBtn")
        .Field("skeleton", &SpineLiseAni_CollBtn::skeleton)
        .Field("collButton", &SpineLiseAni_CollBtn::collButton)
        .Field("startAniName", &SpineLiseAni_CollBtn::startAniName)
        .Field("AniName", &SpineLiseAni_CollBtn::AniName)
        .Field("CanPaly", &SpineLiseAni_CollBtn::CanPaly)
        .Field("touchItem", &SpineLiseAni_CollBtn::touchItem)
        .Method("OnClick", &SpineLiseAni_CollBtn::OnClick);
    // Shares skeleton, AniName and OnClick with SpineAni_CollBtn; collButton, startAniName,
    // CanPaly, touchItem and IsCanClick have no entry in this chain.
    RegisterComponent<SpineAni_CollBtn01>("SpineAni_CollBtn01")
        .Field("skeleton", &SpineAni_CollBtn01::skeleton)
        .Field("AniName", &SpineAni_CollBtn01::AniName)
        .Field("items", &SpineAni_CollBtn01::items)
        .Field("isBingSound", &SpineAni_CollBtn01::isBingSound)
        .Method("OnClick", &SpineAni_CollBtn01::OnClick);
    // The method listed is PlayEffect, not OnClick, so an event for this type has to use that
    // name.
    RegisterComponent<Spine_CollBtn_Effect>("Spine_CollBtn_Effect")
        .Field("effect", &Spine_CollBtn_Effect::effect)
        .Field("skeanimation", &Spine_CollBtn_Effect::skeanimation)
        .Field("ClickAniName", &Spine_CollBtn_Effect::ClickAniName)
        .Method("PlayEffect", &Spine_CollBtn_Effect::PlayEffect);
    // Base ties the entry to MyCollButton; the chain itself lists the members named through this
    // class and repeats no button fields.
    RegisterComponent<Toys_SpineClickBtn>("Toys_SpineClickBtn")
        .Base<MyCollButton>()
        .Field("spine_animation", &Toys_SpineClickBtn::spine_animation)
        .Field("spineName", &Toys_SpineClickBtn::spineName)
        .Field("openName", &Toys_SpineClickBtn::openName)
        .Field("endName", &Toys_SpineClickBtn::endName)
        .Method("OnClick", &Toys_SpineClickBtn::OnClick);
    // The closing key is closeName here but endName in Toys_SpineClickBtn, so data for one type
    // does not fit the other, although both name the same base.
    RegisterComponent<Toys_SpineCollBtn>("Toys_SpineCollBtn")
        .Base<MyCollButton>()
        .Field("skeletonAni", &Toys_SpineCollBtn::skeletonAni)
        .Field("spineName", &Toys_SpineCollBtn::spineName)
        .Field("spineIsOpen", &Toys_SpineCollBtn::spineIsOpen)
        .Field("openName", &Toys_SpineCollBtn::openName)
        .Field("closeName", &Toys_SpineCollBtn::closeName)
        .Field("loopName", &Toys_SpineCollBtn::loopName)
        .Field("isOneLoop", &Toys_SpineCollBtn::isOneLoop)
        .Field("gameObj", &Toys_SpineCollBtn::gameObj)
        .Method("OnClick", &Toys_SpineCollBtn::OnClick);
    // isNoClick and NoClick are two members whose keys differ by a prefix alone. Swapping the
    // strings would tie each key to the other member, and the compiler could not tell.
    RegisterComponent<PlayAnimRandomReturn_Click>("PlayAnimRandomReturn_Click")
        .Base<MyCollButton>()
        .Field("animNames", &PlayAnimRandomReturn_Click::animNames)
        .Field("isPlayInOrder", &PlayAnimRandomReturn_Click::isPlayInOrder)
        .Field("nowPlayIndex", &PlayAnimRandomReturn_Click::nowPlayIndex)
        .Field("soundType", &PlayAnimRandomReturn_Click::soundType)
        .Field("delayAudio", &PlayAnimRandomReturn_Click::delayAudio)
        .Field("isNoClick", &PlayAnimRandomReturn_Click::isNoClick)
        .Field("NoClick", &PlayAnimRandomReturn_Click::NoClick)
        .Field("skeletonAni", &PlayAnimRandomReturn_Click::skeletonAni)
        .Field("RandomName", &PlayAnimRandomReturn_Click::RandomName)
        .Method("OnClick", &PlayAnimRandomReturn_Click::OnClick);
    // One field and no method, so this chain offers nothing to call by name.
    RegisterComponent<restBoneNAME>("restBoneNAME").Field("newBoneName", &restBoneNAME::newBoneName);

    // The first five keys match those of PlayAnimRandomReturn_Click, but this chain names no base
    // and goes on with UAC and onTargetAnimPlay.
    RegisterComponent<PlayAnimRandom_Click>("PlayAnimRandom_Click")
        .Field("animNames", &PlayAnimRandom_Click::animNames)
        .Field("isPlayInOrder", &PlayAnimRandom_Click::isPlayInOrder)
        .Field("nowPlayIndex", &PlayAnimRandom_Click::nowPlayIndex)
        .Field("soundType", &PlayAnimRandom_Click::soundType)
        .Field("delayAudio", &PlayAnimRandom_Click::delayAudio)
        .Field("UAC", &PlayAnimRandom_Click::UAC)
        .Field("onTargetAnimPlay", &PlayAnimRandom_Click::onTargetAnimPlay)
        .Method("OnClick", &PlayAnimRandom_Click::OnClick);
    // PlayDBAmin has more than one form in this class, so a bare member pointer would be
    // ambiguous; the cast picks one by its signature.
    RegisterComponent<PlayAnimRandomTime>("PlayAnimRandomTime")
        .Field("startAnimName", &PlayAnimRandomTime::startAnimName)
        .Field("lastAnimName", &PlayAnimRandomTime::lastAnimName)
        .Field("animNames", &PlayAnimRandomTime::animNames)
        .Field("randomPlay", &PlayAnimRandomTime::randomPlay)
        .Field("delayTime1", &PlayAnimRandomTime::delayTime1)
        .Field("delayTime2", &PlayAnimRandomTime::delayTime2)
        .Field("loopsTimes", &PlayAnimRandomTime::loopsTimes)
        .Field("UAC", &PlayAnimRandomTime::UAC)
        .Field("onTargetAnimPlay", &PlayAnimRandomTime::onTargetAnimPlay)
        .Field("onAnimBackPlay", &PlayAnimRandomTime::onAnimBackPlay)
        .Field("playSoundType", &PlayAnimRandomTime::playSoundType)
        .Field("soundDely", &PlayAnimRandomTime::soundDely)
        // Scene methods go by name alone: the form scene events call is the one without an argument.
        .Method("PlayDBAmin", static_cast<void (PlayAnimRandomTime::*)()>(&PlayAnimRandomTime::PlayDBAmin));
    // PlayDBAmin is taken without a cast here; a second form of it in this class would call for
    // the cast used for PlayAnimRandomTime.
    RegisterComponent<PlayDBAnimFB>("PlayDBAnimFB")
        .Field("startAnimName", &PlayDBAnimFB::startAnimName)
        .Field("animName", &PlayDBAnimFB::animName)
        .Field("isForword", &PlayDBAnimFB::isForword)
        .Field("isPlayDone", &PlayDBAnimFB::isPlayDone)
        .Field("onAnimFinished", &PlayDBAnimFB::onAnimFinished)
        .Field("UAC", &PlayDBAnimFB::UAC)
        .Method("PlayDBAmin", &PlayDBAnimFB::PlayDBAmin);
    // Two fields and no method are listed, so events cannot reach this type by a method name from
    // this chain.
    RegisterComponent<Main_YiLong>("Main_YiLong")
        .Field("UAC", &Main_YiLong::UAC)
        .Field("canPlay", &Main_YiLong::canPlay);
}
