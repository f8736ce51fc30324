#include "play/Registration.h"

#include "characters/BanShi.h"
#include "characters/Character.h"
#include "characters/CharacterPoint.h"
#include "engine/asset/Registry.h"
#include "frame/Back_Btn.h"
#include "frame/ExposeSingleton.h"
#include "play/CamCtrl.h"
#include "play/DragMoveCam.h"
#include "play/FoodTitle.h"
#include "play/Goods.h"
#include "play/HitSth.h"
#include "play/LToolItem.h"
#include "play/LToolTarget.h"
#include "play/LToolsBar.h"
#include "play/LtoolGlobal.h"
#include "play/Move_Star.h"
#include "play/MoveBg.h"
#include "play/MoveCam.h"
#include "play/MyCollButton.h"
#include "play/MyGlobal.h"
#include "play/MyGlobalLight.h"
#include "play/OpenLight.h"
#include "play/OpenLightDB.h"
#include "play/SceneWeather.h"
#include "play/Sun_Btn.h"
#include "play/MyGroundLine.h"
#include "play/MyUI.h"
#include "play/SceneLoaded.h"
#include "play/SceneProperty.h"
#include "play/TouchFrame.h"
#include "play/TouchItem.h"
#include "play/ToyCollect.h"
#include "play/ToyCollectInScene.h"
#include "play/ToyCollectInSceneBtn.h"
#include "play/Toys.h"
#include "play/itemEnable.h"
#include "play/CharaVessel.h"
#include "play/MyTitle.h"
#include "play/SpineQQVessel.h"
#include "play/Vessel.h"
#include "play/WaterVessel.h"
#include "play/isHandVessel.h"
#include "services/MyFlurry.h"
#include "play/ScreenShot.h"
#include "play/SpoonItem.h"

void RegisterPlayCore() {
    using engine::RegisterComponent;
    RegisterComponent<MyGlobal>("MyGlobal")
        .Field("ondragZPos", &MyGlobal::ondragZPos)
        .Field("referenceCamera", &MyGlobal::referenceCamera)
        .Field("sceneObj", &MyGlobal::sceneObj)
        .Field("hideBanshiScenes", &MyGlobal::hideBanshiScenes)
        .Field("hideLToolBanScenes", &MyGlobal::hideLToolBanScenes)
        .Field("hideBackBtnScenes", &MyGlobal::hideBackBtnScenes)
        .Field("unUseDayLightScenes", &MyGlobal::unUseDayLightScenes);
    ExposeSingleton<MyGlobal>("MyGlobal")
        .Readable("ActiveScene_Enum", &MyGlobal::ActiveScene_Enum)
        .ReadableFn("ActiveScene_Tf", [](MyGlobal& g) { return g.ActiveScene_Tf(); });
    RegisterComponent<SceneProperty>("SceneProperty")
        .Field("halfScreenWidth_World", &SceneProperty::halfScreenWidth_World)
        .Field("halfScreenHeight_World", &SceneProperty::halfScreenHeight_World);
    RegisterComponent<MyUI>("MyUI");
    RegisterComponent<ScreenShot>("ScreenShot");
    RegisterComponent<SceneLoaded>("SceneLoaded");
    RegisterComponent<DragMoveCam>("DragMoveCam").Field("canMove", &DragMoveCam::canMove);
    RegisterComponent<MyCollButton>("MyCollButton")
        .Field("sounds", &MyCollButton::sounds)
        .Field("canClick", &MyCollButton::canClick)
        .Field("isOne", &MyCollButton::isOne)
        .Field("ignoreUI", &MyCollButton::ignoreUI)
        .Field("clickPlaySound", &MyCollButton::clickPlaySound)
        .Field("canClickDis", &MyCollButton::canClickDis);
    // Light level: the overlay, lamps, the sun and skies.
    RegisterComponent<MyGlobalLight>("MyGlobalLight")
        .Field("darkSpr", &MyGlobalLight::darkSpr)
        .Field("maxDark", &MyGlobalLight::maxDark)
        .Field("stepA", &MyGlobalLight::stepA)
        .Field("dayNightMultiple", &MyGlobalLight::dayNightMultiple)
        .MethodFn<bool>("ChangeLight", [](MyGlobalLight& l, bool addDark) { l.ChangeLight(addDark, 1); })
        .Method("ChangeSunLight", &MyGlobalLight::ChangeSunLight)
        .Method("ShowHideDarkImg", &MyGlobalLight::ShowHideDarkImg);
    ExposeSingleton<MyGlobalLight>("MyGlobalLight")
        .Readable("endFade", &MyGlobalLight::endFade)
        .ReadableFn("alpha", [](MyGlobalLight& l) { return l.CurrentAlpha(); });
    RegisterComponent<OpenLight>("OpenLight")
        .Base<MyCollButton>()
        .Field("playSound", &OpenLight::playSound)
        .Field("isLighting", &OpenLight::isLighting);
    RegisterComponent<OpenLightDB>("OpenLightDB")
        .Field("startAnimName", &OpenLightDB::startAnimName)
        .Field("isOpenBackPlay", &OpenLightDB::isOpenBackPlay)
        .Field("toOpenName", &OpenLightDB::toOpenName)
        .Field("openedName", &OpenLightDB::openedName)
        .Field("isCloseBackPlay", &OpenLightDB::isCloseBackPlay)
        .Field("toCloseName", &OpenLightDB::toCloseName)
        .Field("closedName", &OpenLightDB::closedName)
        .Field("isOpen", &OpenLightDB::isOpen);
    RegisterComponent<Sun_Btn>("Sun_Btn").Base<MyCollButton>().Field("wallcoll2D", &Sun_Btn::wallcoll2D);
    RegisterComponent<SceneWeather>("SceneWeather").Field("sky_Obj", &SceneWeather::sky_Obj);
    // Touch dispatch and touchable items.
    RegisterComponent<TouchFrame>("TouchFrame")
        .Field("allTouchCanUse", &TouchFrame::allTouchCanUse)
        .Field("touchItemCanUse", &TouchFrame::touchItemCanUse)
        .Method("SetAllTouchCanUse", &TouchFrame::SetAllTouchCanUse)
        .Method("SetTouchItemCanUse", &TouchFrame::SetTouchItemCanUse);
    ExposeSingleton<TouchFrame>("TouchFrame")
        .Readable("fingerCount", &TouchFrame::fingerCount)
        .Readable("touchCount", &TouchFrame::touchCount);
    RegisterComponent<TouchItem>("TouchItem")
        .Field("this_Coll", &TouchItem::this_Coll)
        .Field("canTouch", &TouchItem::canTouch)
        .Field("FingerID", &TouchItem::FingerID)
        .Field("canMove", &TouchItem::canMove)
        .Field("touchOn", &TouchItem::touchOn)
        .Field("ignoreUI", &TouchItem::ignoreUI)
        .Field("hitUI", &TouchItem::hitUI)
        .Field("MyOnTouchDown", &TouchItem::MyOnTouchDown)
        .Field("MyOnTouchClick", &TouchItem::MyOnTouchClick)
        .Field("MyOnTouchUp", &TouchItem::MyOnTouchUp)
        .Field("offset", &TouchItem::offset)
        .Field("startTouchPos_W", &TouchItem::startTouchPos_W)
        .Field("touchPos_W", &TouchItem::touchPos_W)
        .Field("touchPos", &TouchItem::touchPos)
        .Field("DragMoveCam", &TouchItem::DragMoveCam)
        .Method("SetCanDrag", &TouchItem::SetCanDrag);
    RegisterComponent<FingerItem>("FingerItem")
        .Field("FingerID", &FingerItem::FingerID)
        .Field("BeginEvent", &FingerItem::BeginEvent)
        .Field("EndedEvent", &FingerItem::EndedEvent)
        .Field("FingerLeave", &FingerItem::FingerLeave);
    RegisterComponent<Goods>("Goods")
        .Base<TouchItem>()
        .Field("isInit", &Goods::isInit)
        .Field("endPos", &Goods::endPos)
        .Field("hitTitles", &Goods::hitTitles)
        .Field("hitCharaTitles", &Goods::hitCharaTitles)
        .Field("canRebuild", &Goods::canRebuild)
        .Field("canInTrash", &Goods::canInTrash)
        .Field("this_SG", &Goods::this_SG)
        .Field("this_SR", &Goods::this_SR)
        .Field("isUpHitAllVessel", &Goods::isUpHitAllVessel)
        .Field("wasInVessels", &Goods::wasInVessels)
        .Field("parentVessel", &Goods::parentVessel)
        .Field("startInVessel", &Goods::startInVessel)
        .Field("OnInTrash", &Goods::OnInTrash)
        .Field("onInVessel", &Goods::onInVessel)
        .Field("onOutVessel", &Goods::onOutVessel)
        .Field("OnFallDown", &Goods::OnFallDown)
        .Field("startParent", &Goods::startParent)
        .Field("startPosL", &Goods::startPosL)
        .Field("startRotate", &Goods::startRotate)
        .Field("startScale", &Goods::startScale)
        .Field("startSortingOrder", &Goods::startSortingOrder)
        .Method("RebuildAndInVessel", &Goods::RebuildAndInVessel)
        .Method("FallDown", &Goods::FallDown);
    RegisterComponent<Toys>("Toys")
        .Base<Goods>()
        .Field("hand_Tf", &Toys::hand_Tf)
        .Field("DragRotateZ", &Toys::DragRotateZ);
    RegisterComponent<MyTitle>("MyTitle")
        .Field("Mytitle", &MyTitle::Mytitle)
        .Field("maxCount", &MyTitle::maxCount)
        .Field("itemCount", &MyTitle::itemCount)
        .Field("pointCount", &MyTitle::pointCount)
        .Field("putInEase", &MyTitle::putInEase)
        .Field("howDoWenSetFull", &MyTitle::howDoWenSetFull)
        .Field("endPos", &MyTitle::endPos)
        .Field("ObjInVessel", &MyTitle::ObjInVessel)
        .Field("limitWidth", &MyTitle::limitWidth)
        .Field("limitHeight", &MyTitle::limitHeight)
        .Field("onlyInclude", &MyTitle::onlyInclude)
        .Field("zBaseType", &MyTitle::zBaseType)
        .Field("getXType", &MyTitle::getXType)
        .Field("canOverride", &MyTitle::canOverride)
        .Field("onChildAdded", &MyTitle::onChildAdded)
        .Field("onChildRemoved", &MyTitle::onChildRemoved)
        .Field("onVesselFull", &MyTitle::onVesselFull)
        .Field("onGoodsRebuildInVessel", &MyTitle::onGoodsRebuildInVessel);
    RegisterComponent<Vessel>("Vessel")
        .Base<MyTitle>()
        .Field("onChildAddedFin", &Vessel::onChildAddedFin)
        .Field("this_Coll", &Vessel::this_Coll)
        .Field("counting", &Vessel::counting)
        .Field("leftTime", &Vessel::leftTime)
        .Method("SetVesselCanUse", &Vessel::SetVesselCanUse);
    RegisterComponent<CharaVessel>("CharaVessel").Base<Vessel>();
    RegisterComponent<SpineQQVessel>("SpineQQVessel").Base<Vessel>();
    RegisterComponent<WaterVessel>("WaterVessel").Base<Vessel>();
    RegisterComponent<isHandVessel>("isHandVessel");
    RegisterComponent<SpoonItem>("SpoonItem").Field("IsSoup", &SpoonItem::IsSoup);
    RegisterComponent<HitSth>("HitSth");
    RegisterComponent<MyGroundLine>("MyGroundLine");
    // Placeholders of classes whose behaviour lands later; scenes may already name them.
    RegisterComponent<FoodTitle>("FoodTitle").Field("foodType", &FoodTitle::foodType);
    RegisterComponent<BanShi>("BanShi");
    RegisterComponent<Character>("Character");
    RegisterComponent<CharacterPoint>("CharacterPoint");
    RegisterComponent<Back_Btn>("Back_Btn")
        .Base<MyCollButton>()
        .Field("backSceneName", &Back_Btn::backSceneName);

    // Camera panning.
    RegisterComponent<MoveCam>("MoveCam")
        .Field("moveScale", &MoveCam::moveScale)
        .Field("smothDis", &MoveCam::smothDis)
        .Field("canUse", &MoveCam::canUse)
        .Field("ignoreUI", &MoveCam::ignoreUI);
    // The dispatcher's offers, for runs that have no dispatcher in between.
    ExposeSingleton<MoveCam>("MoveCam")
        .Op("TouchDown",
            [](MoveCam& m, int finger, engine::Vector2 screen) {
                m.TouchDown({finger, screen, {}, engine::TouchPhase::Began});
            })
        .Op("TouchUp",
            [](MoveCam& m, int finger, engine::Vector2 screen) {
                m.TouchUp({finger, screen, {}, engine::TouchPhase::Ended});
            })
        .Op("ForceTouchUp", &MoveCam::ForceTouchUp)
        .Op("SetCanUse", &MoveCam::SetCanUse)
        .Op("SetIgnoreUI", &MoveCam::SetIgnoreUI)
        .Readable("canUse", &MoveCam::canUse)
        .Readable("fingerID", &MoveCam::fingerID)
        .Readable("moveScale", &MoveCam::moveScale)
        .ReadableFn("GetYPosInLine", [](MoveCam& m) { return m.GetYPosInLine(); });
    RegisterComponent<MoveBg>("MoveBg")
        .Field("moveSpeed", &MoveBg::moveSpeed)
        .Field("justX", &MoveBg::justX)
        .Field("nameType", &MoveBg::nameType);
    RegisterComponent<CamCtrl>("CamCtrl")
        .Field("canMoveCam", &CamCtrl::canMoveCam)
        .Field("ldTf", &CamCtrl::ldTf)
        .Field("ruTf", &CamCtrl::ruTf);

    // Quest items: the table, the toolbar and its rows, the dragged-out copy,
    // collectibles and their targets.
    RegisterComponent<LtoolGlobal>("LtoolGlobal")
        .Field("textAsset", &LtoolGlobal::textAsset)
        .Field("tSprs", &LtoolGlobal::tSprs)
        .Field("sceneLToyHintObj", &LtoolGlobal::sceneLToyHintObj)
        .Method("UsedLTool", &LtoolGlobal::UsedLTool);
    RegisterComponent<LToolsBar>("LToolsBar")
        .Field("lToolItenObj", &LToolsBar::lToolItenObj)
        .Field("openBtn_Spr", &LToolsBar::openBtn_Spr)
        .Field("closeBtn_Spr", &LToolsBar::closeBtn_Spr)
        .Field("isOpen", &LToolsBar::isOpen)
        .Field("lToolItemHeight", &LToolsBar::lToolItemHeight)
        .Field("openClose_Btn", &LToolsBar::openClose_Btn)
        .Field("openCloseBtn_Img", &LToolsBar::openCloseBtn_Img)
        .Field("scrollRect", &LToolsBar::scrollRect)
        .Field("toolsInLBar", &LToolsBar::toolsInLBar)
        .Field("toy", &LToolsBar::toy)
        .Field("content", &LToolsBar::content)
        .Field("this_Coll", &LToolsBar::this_Coll)
        .Method("PutInBar", &LToolsBar::PutInBar)
        .Method("PutOutBar", &LToolsBar::PutOutBar)
        .Method("ShowHideLToolBan", &LToolsBar::ShowHideLToolBan);
    ExposeSingleton<LToolsBar>("LToolsBar")
        .Op("PutInBar", &LToolsBar::PutInBar)
        .Op("PutOutBar", &LToolsBar::PutOutBar)
        .Op("DestroyLtoolItem", &LToolsBar::DestroyLtoolItem)
        .Op("OpenCloseBan", &LToolsBar::OpenCloseBan)
        .Op("ShowHideLToolBan", &LToolsBar::ShowHideLToolBan)
        .Readable("isOpen", &LToolsBar::isOpen)
        .ReadableFn("anchoredX", [](LToolsBar& b) { return b.AnchoredX(); })
        .ReadableFn("tools", [](LToolsBar& b) {
            engine::Json out = engine::Json::array();
            for (LToolsEnum t : b.ShownTools()) out.push_back(std::string(engine::EnumName(t)));
            return out;
        });
    RegisterComponent<LToolItem>("LToolItem")
        .Field("toolsEnum", &LToolItem::toolsEnum)
        .Field("canDrag", &LToolItem::canDrag)
        .Field("lTool_Img", &LToolItem::lTool_Img)
        .Field("lTool_Text", &LToolItem::lTool_Text)
        .Field("toy_TC", &LToolItem::toy_TC)
        .Field("startTouchPos", &LToolItem::startTouchPos)
        .Field("touchPos", &LToolItem::touchPos)
        .Field("isDragOut", &LToolItem::isDragOut)
        .Field("isHitUI", &LToolItem::isHitUI);
    RegisterComponent<ToyCollect>("ToyCollect").Base<Goods>().Field("lToolsEnum", &ToyCollect::lToolsEnum);
    RegisterComponent<Move_Star>("Move_Star")
        .Field("speed", &Move_Star::speed)
        .Field("target_Tf", &Move_Star::target_Tf)
        .Field("finishedDis", &Move_Star::finishedDis)
        .Field("canMove", &Move_Star::canMove);
    RegisterComponent<ToyCollectInScene>("ToyCollectInScene")
        .Base<TouchItem>()
        .Field("lToolsEnum", &ToyCollectInScene::lToolsEnum)
        .Field("parentVessel", &ToyCollectInScene::parentVessel)
        .Field("hintObj", &ToyCollectInScene::hintObj)
        .Field("isUnLock", &ToyCollectInScene::isUnLock)
        .Method("TMouseDown", &ToyCollectInScene::TMouseDown);
    RegisterComponent<ToyCollectInSceneBtn>("ToyCollectInSceneBtn")
        .Base<MyCollButton>()
        .Field("lToolsEnum", &ToyCollectInSceneBtn::lToolsEnum)
        .Field("parentVessel", &ToyCollectInSceneBtn::parentVessel)
        .Field("hintObj", &ToyCollectInSceneBtn::hintObj)
        .Method("TMouseDown", &ToyCollectInSceneBtn::TMouseDown);
    RegisterComponent<itemEnable>("itemEnable")
        .Field("lTool", &itemEnable::lTool)
        .Field("EnanleEnum", &itemEnable::EnanleEnum)
        .Field("hintObj", &itemEnable::hintObj);
    // Runs that start in the game scene skip the title that starts analytics.
    ExposeSingleton<MyFlurry>("MyFlurry").Op("InitFirebase", [](MyFlurry&) { MyFlurry::InitFirebase(); });
    RegisterComponent<LToolTarget>("LToolTarget")
        .Field("lTool", &LToolTarget::lTool)
        .Field("onUsed", &LToolTarget::onUsed);
}
