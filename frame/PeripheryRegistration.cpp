/*
 * Ties component classes to string names in the registry, and chosen members to string names
 * through the Field and Method calls chained on each registration. The strings are independent of
 * the C++ identifiers: a member pointer stops compiling when its member is renamed, while the
 * string beside it stays as typed. Members left out of a chain, such as the current viewport of
 * NotchScreen, get no name here.
 */
#include "frame/PeripheryRegistration.h"

#include "engine/asset/Registry.h"
#include "frame/BaseAdapter.h"
#include "frame/CameTaget.h"
#include "frame/CameraUtil.h"
#include "frame/Destroy.h"
#include "frame/LoadingPanel.h"
#include "frame/LoadingScene.h"
#include "frame/ModelButton.h"
#include "frame/ModelDrag.h"
#include "frame/MyUIBtn.h"
#include "frame/Rotate_Util.h"
#include "frame/ScreenShotToPng.h"
#include "frame/SetHintLanguage.h"
#include "frame/SetLanguage_DB.h"
#include "frame/ShakeCamera.h"
#include "frame/SpriteAlpha.h"
#include "frame/SpriteButton.h"
#include "frame/SpriteDrag.h"
#include "frame/Translate.h"
#include "frame/UIChange.h"
#include "frame/scale.h"
#include "frame/CamMatchWidth.h"
#include "frame/NotchScreen.h"
#include "frame/NotchScreen_Cam.h"
#include "frame/TextSpacing.h"
#include "frame/UI_Control_ScrollFlow.h"
#include "frame/UI_Control_ScrollFlow_Item.h"

void RegisterFramePeriphery() {
    using engine::RegisterComponent;
    // The class lives in namespace BaseAdapt, but its registered name leaves the namespace out, as
    // SpriteDrag from namespace Util does further down.
    RegisterComponent<BaseAdapt::BaseAdapter>("BaseAdapter")
        .Field("adaptView", &BaseAdapt::BaseAdapter::adaptView)
        .Field("adapterKeys", &BaseAdapt::BaseAdapter::adapterKeys)
        .Field("adapterValues", &BaseAdapt::BaseAdapter::adapterValues)
        .Field("type", &BaseAdapt::BaseAdapter::type)
        .Field("aType", &BaseAdapt::BaseAdapter::aType)
        .Field("reloadType", &BaseAdapt::BaseAdapter::reloadType)
        .Field("rate", &BaseAdapt::BaseAdapter::rate)
        .Field("ifHide", &BaseAdapt::BaseAdapter::ifHide);
    // Has no fields: Init sets the viewport, and the orientation and both landscape rectangles are
    // filled in while it runs.
    RegisterComponent<NotchScreen>("NotchScreen");
    // `cam` is not listed because Start looks the camera up on its own object and would overwrite
    // a value given beforehand.
    RegisterComponent<NotchScreen_Cam>("NotchScreen_Cam");
    RegisterComponent<CamMatchWidth>("CamMatchWidth")
        .Field("width", &CamMatchWidth::width)
        .Field("height", &CamMatchWidth::height)
        .Field("isExpand", &CamMatchWidth::isExpand);
    // The field called Rect is a member of this class, not the engine's rectangle type. Refresh is
    // registered as a method, so it can be named by string like the fields.
    RegisterComponent<UI_Control_ScrollFlow>("UI_Control_ScrollFlow")
        .Field("Rect", &UI_Control_ScrollFlow::Rect)
        .Field("Items", &UI_Control_ScrollFlow::Items)
        .Field("Width", &UI_Control_ScrollFlow::Width)
        .Field("MaxScale", &UI_Control_ScrollFlow::MaxScale)
        .Field("StartValue", &UI_Control_ScrollFlow::StartValue)
        .Field("AddValue", &UI_Control_ScrollFlow::AddValue)
        .Field("VMin", &UI_Control_ScrollFlow::VMin)
        .Field("VMax", &UI_Control_ScrollFlow::VMax)
        .Field("PositionCurve", &UI_Control_ScrollFlow::PositionCurve)
        .Field("ScaleCurve", &UI_Control_ScrollFlow::ScaleCurve)
        .Field("ApaCurve", &UI_Control_ScrollFlow::ApaCurve)
        .Field("_anim_speed", &UI_Control_ScrollFlow::_anim_speed)
        .Method("Refresh", &UI_Control_ScrollFlow::Refresh);
    RegisterComponent<UI_Control_ScrollFlow_Item>("UI_Control_ScrollFlow_Item");
    RegisterComponent<TextSpacing>("TextSpacing").Field("Spacing", &TextSpacing::Spacing);
    // Element i of one list pairs with element i of the other, so both need the same length. With
    // 3 and 2 entries Start logs an error and switches nothing.
    RegisterComponent<SetHintLanguage>("SetHintLanguage")
        .Field("chineses", &SetHintLanguage::chineses)
        .Field("englishs", &SetHintLanguage::englishs);
    // slotName has to match a slot of the armature on the same object. The two numbers are display
    // indices of that slot, one for each language.
    RegisterComponent<SetLanguage_DB>("SetLanguage_DB")
        .Field("slotName", &SetLanguage_DB::slotName)
        .Field("index_CH", &SetLanguage_DB::index_CH)
        .Field("index_EN", &SetLanguage_DB::index_EN);
    // The output name is the constant kFileName, so there is nothing to set.
    RegisterComponent<ScreenShotToPng>("ScreenShotToPng");
    RegisterComponent<CameraUtil>("CameraUtil").Field("width", &CameraUtil::width).Field("height", &CameraUtil::height);
    RegisterComponent<CameTaget>("CameTaget").Field("Target", &CameTaget::Target).Field("offset", &CameTaget::offset);
    RegisterComponent<ShakeCamera>("ShakeCamera")
        .Field("isShake", &ShakeCamera::isShake)
        .Field("ShakeScale", &ShakeCamera::ShakeScale);
    // The lower-case class name and the spelling `scaletiem` are those of the code, and the
    // strings repeat them exactly.
    RegisterComponent<scale>("scale")
        .Field("Value", &scale::Value)
        .Field("speed", &scale::speed)
        .Field("scaletiem", &scale::scaletiem)
        .Field("time", &scale::time);
    RegisterComponent<SpriteAlpha>("SpriteAlpha").Field("Logo", &SpriteAlpha::Logo).Field("Speed", &SpriteAlpha::Speed);
    RegisterComponent<Translate>("Translate").Field("G", &Translate::G);
    RegisterComponent<UIChange>("UIChange");
    // Scene data names these two handlers by string, so changing a string here breaks the binding.
    // Speed scales the turn of both.
    RegisterComponent<Rotate_Util>("Rotate_Util")
        .Field("Speed", &Rotate_Util::Speed)
        .Method("OnPress", &Rotate_Util::OnPress)
        .Method("OnDragRotate", &Rotate_Util::OnDragRotate);
    RegisterComponent<Destroy>("Destroy").Field("tiem", &Destroy::tiem);
    RegisterComponent<LoadingPanel>("LoadingPanel");
    RegisterComponent<ModelButton>("ModelButton")
        .Field("_space", &ModelButton::_space)
        .Field("MyOnClick", &ModelButton::MyOnClick);
    RegisterComponent<ModelDrag>("ModelDrag")
        .Field("dimensionality", &ModelDrag::dimensionality)
        .Field("offset", &ModelDrag::offset);
    RegisterComponent<Util::SpriteDrag>("SpriteDrag").Field("offset", &Util::SpriteDrag::offset);
    RegisterComponent<SpriteButton>("SpriteButton").Field("MyOnClick", &SpriteButton::MyOnClick);
    // The four settings have defaults in the class, for example 0.3 for canClickDis. The three
    // events stay out of the list, and so does clickPos_W, which has meaning only around a click.
    RegisterComponent<MyUIBtn>("MyUIBtn")
        .Field("canClick", &MyUIBtn::canClick)
        .Field("ignoreUI", &MyUIBtn::ignoreUI)
        .Field("clickPlaySound", &MyUIBtn::clickPlaySound)
        .Field("canClickDis", &MyUIBtn::canClickDis);
    RegisterComponent<LoadingScene>("LoadingScene")
        .Field("processBar", &LoadingScene::processBar)
        .Field("image", &LoadingScene::image);
}
