/*
 * Enters the sprite switchers, pendants and melting toys in the component registry. Every class
 * gets one chain that ties string names to its fields and, for some, to methods that can be called
 * by name. No class here names a base, so each chain shows all that is declared for its type in
 * this function. The order of the chains carries no data from one to the next.
 */
#include "engine/asset/Registry.h"
#include "props/Registration.h"
#include "props/switchers/EyeBlink.h"
#include "props/switchers/LanguageBtnSR.h"
#include "props/switchers/MyCollBtnOrderlySR.h"
#include "props/switchers/PendantCollManager.h"
#include "props/switchers/PendantItem.h"
#include "props/switchers/SriteCollBtnManager.h"
#include "props/switchers/SwitchObjTime.h"
#include "props/switchers/Toys_Ablation.h"
#include "props/switchers/Toys_SpriteRenderer.h"

// Registers the sprite switchers, pendants and melting toys.
void RegisterSpriteSwitchers() {
    using engine::RegisterComponent;
    // OnClick is registered beside the fields it sits with in the class, so it can be reached by
    // name as well as from C++.
    RegisterComponent<MyCollBtnOrderlySR>("MyCollBtnOrderlySR")
        .Field("collButton", &MyCollBtnOrderlySR::collButton)
        .Field("sprites", &MyCollBtnOrderlySR::sprites)
        .Field("spriteRenderer", &MyCollBtnOrderlySR::spriteRenderer)
        .Field("isRandom", &MyCollBtnOrderlySR::isRandom)
        .Field("step", &MyCollBtnOrderlySR::step)
        .Method("OnClick", &MyCollBtnOrderlySR::OnClick);
    // Fields only: two sprites and two transforms are bound, and no method.
    RegisterComponent<SriteCollBtnManager>("SriteCollBtnManager")
        .Field("sprite1", &SriteCollBtnManager::sprite1)
        .Field("sprite2", &SriteCollBtnManager::sprite2)
        .Field("trans1", &SriteCollBtnManager::trans1)
        .Field("trans2", &SriteCollBtnManager::trans2);
    // Four separate sprite fields are bound one by one, so a further sprite would need a line of
    // its own here.
    RegisterComponent<LanguageBtnSR>("LanguageBtnSR")
        .Field("canOpen", &LanguageBtnSR::canOpen)
        .Field("chLSprite", &LanguageBtnSR::chLSprite)
        .Field("chASprite", &LanguageBtnSR::chASprite)
        .Field("enLSprite", &LanguageBtnSR::enLSprite)
        .Field("enASprite", &LanguageBtnSR::enASprite)
        .Method("RestSprite", &LanguageBtnSR::RestSprite);
    // The name alone is registered, with no fields or methods.
    RegisterComponent<Toys_SpriteRenderer>("Toys_SpriteRenderer");
    // isInited is bound along with Init, so the flag is visible to the registry and not just
    // private state.
    RegisterComponent<EyeBlink>("EyeBlink")
        .Field("eye_SR", &EyeBlink::eye_SR)
        .Field("closeEye_Spr", &EyeBlink::closeEye_Spr)
        .Field("openEye_Spr", &EyeBlink::openEye_Spr)
        .Field("isInited", &EyeBlink::isInited)
        .Method("Init", &EyeBlink::Init);
    // nowIndex is running state bound beside the settings objs and duration.
    RegisterComponent<SwitchObjTime>("SwitchObjTime")
        .Field("objs", &SwitchObjTime::objs)
        .Field("duration", &SwitchObjTime::duration)
        .Field("nowIndex", &SwitchObjTime::nowIndex)
        .Method("HideAllObjs", &SwitchObjTime::HideAllObjs);
    // The manager and PendantItem below are registered independently; nothing in these chains
    // links one to the other.
    RegisterComponent<PendantCollManager>("PendantCollManager")
        .Field("isclick", &PendantCollManager::isclick)
        .Field("MaxTime", &PendantCollManager::MaxTime)
        .Method("OnClick", &PendantCollManager::OnClick)
        .Method("OpenItemColl", &PendantCollManager::OpenItemColl);
    RegisterComponent<PendantItem>("PendantItem")
        .Field("times", &PendantItem::times)
        .Field("RotMax", &PendantItem::RotMax)
        .Field("effect", &PendantItem::effect)
        .Method("RotMove", &PendantItem::RotMove);
    // The underscores and capitals are part of the registered names and differ from the style of
    // the other fields here.
    RegisterComponent<Toys_Ablation>("Toys_Ablation")
        .Field("Ablation_DelayTime", &Toys_Ablation::Ablation_DelayTime)
        .Field("Ablation_Time", &Toys_Ablation::Ablation_Time)
        .Field("Ablation_Bool", &Toys_Ablation::Ablation_Bool);
}
