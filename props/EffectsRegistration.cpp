/*
 * Gives the registry one entry per component: a name string, an optional base type and the members
 * that can be reached by name. Nothing is created or played here. The compiler does not compare
 * the strings with the members, so renaming a C++ member leaves its string unchanged, and a new
 * member needs its own line. HintBubble's HideHint entry takes a bool, ignores it and calls
 * HideHint with nullptr.
 */
#include "engine/asset/Registry.h"
#include "play/MyCollButton.h"
#include "play/Toys.h"
#include "play/Vessel.h"
#include "props/Registration.h"
#include "props/effects/BuyYF_Item.h"
#include "props/effects/ClickCreateDropCoin.h"
#include "props/effects/ClickPlayEffect.h"
#include "props/effects/ClickToCreateEffect.h"
#include "props/effects/CollBtn_Effect.h"
#include "props/effects/DownPlayEffect.h"
#include "props/effects/DragPlayEffect.h"
#include "props/effects/Effect.h"
#include "props/effects/Effect_Btn.h"
#include "props/effects/Effect_MFZ.h"
#include "props/effects/Effect_Vessel.h"
#include "props/effects/ParMove.h"
#include "props/effects/ShowSpecial.h"
#include "props/effects/SpecialEffect.h"
#include "props/effects/effect_Action.h"
#include "props/effects/effect_QPrandon.h"
#include "props/hints/HintBubble.h"
#include "props/hints/HintHand.h"

void RegisterEffects() {
    using engine::RegisterComponent;
    // DelayDestroy is wrapped because the member takes two arguments and the entry only one. The
    // lambda reads destroyType at the moment of the call, while the delay comes from the caller
    // and not from delayTime.
    RegisterComponent<Effect>("Effect")
        .Field("destroyType", &Effect::destroyType)
        .Field("delayTime", &Effect::delayTime)
        .MethodFn<float>("DelayDestroy", [](Effect& e, float delay) { e.DelayDestroy(e.destroyType, delay); });
    // Base names the parent type; the lines after it list only what is reached through
    // ClickPlayEffect itself.
    RegisterComponent<ClickPlayEffect>("ClickPlayEffect")
        .Base<MyCollButton>()
        .Field("par", &ClickPlayEffect::par)
        .Field("isPlay", &ClickPlayEffect::isPlay)
        .Field("isLoop", &ClickPlayEffect::isLoop);
    RegisterComponent<ClickToCreateEffect>("ClickToCreateEffect")
        .Base<MyCollButton>()
        .Field("effect", &ClickToCreateEffect::effect)
        .Field("createPoint", &ClickToCreateEffect::createPoint);
    // Adds no members: its entry consists of the name and the link to ClickToCreateEffect, which
    // is registered just before it.
    RegisterComponent<ClickCreateDropCoin>("ClickCreateDropCoin").Base<ClickToCreateEffect>();
    RegisterComponent<CollBtn_Effect>("CollBtn_Effect")
        .Base<MyCollButton>()
        .Field("EffectItem", &CollBtn_Effect::EffectItem);
    // No Base is given, so unlike the click effects this entry has no link to MyCollButton.
    RegisterComponent<DownPlayEffect>("DownPlayEffect")
        .Field("par", &DownPlayEffect::par)
        .Field("soundType", &DownPlayEffect::soundType);
    RegisterComponent<DragPlayEffect>("DragPlayEffect")
        .Field("part", &DragPlayEffect::part)
        .Field("playSound", &DragPlayEffect::playSound)
        .Field("playRateOverTime", &DragPlayEffect::playRateOverTime)
        .Field("playRateOverDistance", &DragPlayEffect::playRateOverDistance);
    // The string keeps the class's lower-case first letter, as effect_QPrandon does; the spelling
    // must be matched exactly by whatever looks the name up.
    RegisterComponent<effect_Action>("effect_Action")
        .Field("isEnable", &effect_Action::isEnable)
        .Field("isResetColor", &effect_Action::isResetColor)
        .Field("Colors", &effect_Action::Colors);
    // The cast picks the Play that takes no arguments; with several overloads a bare member
    // pointer would not tell the template which one is meant.
    RegisterComponent<ParMove>("ParMove")
        .Field("target", &ParMove::target)
        .Field("speed", &ParMove::speed)
        .Field("ParCanMove", &ParMove::ParCanMove)
        .Field("delayTime", &ParMove::delayTime)
        .Method("Play", static_cast<void (ParMove::*)()>(&ParMove::Play));
    RegisterComponent<Effect_Btn>("Effect_Btn")
        .Field("sprites", &Effect_Btn::sprites)
        .Field("Itemrenderer", &Effect_Btn::Itemrenderer);
    RegisterComponent<effect_QPrandon>("effect_QPrandon")
        .Field("item", &effect_QPrandon::item)
        .Field("left", &effect_QPrandon::left)
        .Field("right", &effect_QPrandon::right)
        .Field("Playtime", &effect_QPrandon::Playtime)
        .Field("EndTime", &effect_QPrandon::EndTime);
    // Despite its name this entry declares no Vessel base; Effect_MFZ, next, is the one that does.
    RegisterComponent<Effect_Vessel>("Effect_Vessel").Field("effectGameObj", &Effect_Vessel::effectGameObj);
    RegisterComponent<Effect_MFZ>("Effect_MFZ").Base<Vessel>().Field("game", &Effect_MFZ::game);
    // The registered name leaves out the DezoEffect namespace, so it has to stay distinct from the
    // other component names without that prefix.
    RegisterComponent<DezoEffect::SpecialEffect>("SpecialEffect")
        .Field("isInit", &DezoEffect::SpecialEffect::isInit)
        .Field("guang_Tf", &DezoEffect::SpecialEffect::guang_Tf)
        .Method("PlayEffect", &DezoEffect::SpecialEffect::PlayEffect)
        .Method("StopEffect", &DezoEffect::SpecialEffect::StopEffect);
    // No Base links this to SpecialEffect, so isInit and guang_Tf are listed again for this type.
    RegisterComponent<DezoEffect::ShowSpecial>("ShowSpecial")
        .Field("showObj", &DezoEffect::ShowSpecial::showObj)
        .Field("isInit", &DezoEffect::ShowSpecial::isInit)
        .Field("guang_Tf", &DezoEffect::ShowSpecial::guang_Tf);
    RegisterComponent<BuyYF_Item>("BuyYF_Item")
        .Field("mytoys", &BuyYF_Item::mytoys)
        .Field("effectObj", &BuyYF_Item::effectObj);

    // Attention aids.
    RegisterComponent<HintBubble>("HintBubble")
        .Field("duration", &HintBubble::duration)
        .Field("spacing", &HintBubble::spacing)
        .Field("minMaxScale", &HintBubble::minMaxScale)
        .Field("hintBubble", &HintBubble::hintBubble)
        .Method("ShowHint", &HintBubble::ShowHint)
        .MethodFn<bool>("HideHint", [](HintBubble& b, bool) { b.HideHint(nullptr); });
    // Both methods are bound directly, with no adapter in between, so a change to their signatures
    // shows up here.
    RegisterComponent<HintHand>("HintHand")
        .Field("Click_Partic", &HintHand::Click_Partic)
        .Field("hand_Tf", &HintHand::hand_Tf)
        .Method("ClickHint", &HintHand::ClickHint)
        .Method("StopClickHint", &HintHand::StopClickHint);
}
