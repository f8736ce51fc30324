/*
 * Makes the game scene's component types known to the engine under string names. RegisterComponent
 * ties a name to a type and chains the members that can be reached by name, Base links a type to
 * the entry it builds on, and ExposeSingleton or ExposeOperations add values to read and
 * operations to call from outside. It all happens in one function, read from top to bottom, where
 * a base stands above the types derived from it. The strings are separate from the C++
 * identifiers, so renaming a member does not rename its key.
 */
#include "play/Registration.h"

#include "characters/Character.h"
#include "characters/CharacterPoint.h"
#include "characters/Registration.h"
#include "engine/asset/Operations.h"
#include "engine/asset/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Back_Btn.h"
#include "frame/ExposeSingleton.h"
#include "play/BathTub.h"
#include "play/BarbecueVessel.h"
#include "play/Bed_Vessel.h"
#include "play/Chair.h"
#include "play/Chair_RideHorse.h"
#include "play/BookToy.h"
#include "play/CharaWing.h"
#include "play/ConveyorVessel.h"
#include "play/DragInDoor.h"
#include "play/SpineQQVessel.h"
#include "play/Vessel_PRS.h"
#include "play/Vessel_Rope.h"
#include "play/CamCtrl.h"
#include "play/CanInWater_Vessel.h"
#include "play/Cup.h"
#include "play/Cup_HeadEffect.h"
#include "play/Food.h"
#include "play/DragMoveCam.h"
#include "play/FoodTitle.h"
#include "play/Goods.h"
#include "play/GlobalHint.h"
#include "play/HintRoll.h"
#include "play/HitSth.h"
#include "play/LToolsClue_Panel.h"
#include "play/LToolsHint.h"
#include "play/LToolsHint_Book.h"
#include "play/LToolsHint_Book_Page.h"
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
#include "play/Trash.h"
#include "play/itemEnable.h"
#include "play/CharaVessel.h"
#include "play/MyTitle.h"
#include "play/SpineQQVessel.h"
#include "play/Vessel.h"
#include "play/WaterVessel.h"
#include "play/isHandVessel.h"
#include "services/MyFlurry.h"
#include "play/ScreenShot.h"

// A new component needs its include, an entry placed below its base, and a line for each member
// that has to be reached by name. A member left out still compiles and works from C++, it just has
// no key here. Where Base is absent, as for BathTub or isHandVessel, the entry is linked to no
// other one.
void RegisterPlayCore() {
    using engine::RegisterComponent;
    // The keys cover the drag depth, the reference camera, the location roots and the four lists
    // that hide interface parts or the dark overlay. The allSceneObj map, the characterPoints
    // lists and the effect slots have no key, so they are reached from C++ only.
    RegisterComponent<MyGlobal>("MyGlobal")
        .Field("ondragZPos", &MyGlobal::ondragZPos)
        .Field("referenceCamera", &MyGlobal::referenceCamera)
        .Field("sceneObj", &MyGlobal::sceneObj)
        .Field("hideBanshiScenes", &MyGlobal::hideBanshiScenes)
        .Field("hideLToolBanScenes", &MyGlobal::hideLToolBanScenes)
        .Field("hideBackBtnScenes", &MyGlobal::hideBackBtnScenes)
        .Field("unUseDayLightScenes", &MyGlobal::unUseDayLightScenes);
    // The current location is readable here but has no Field above. ActiveScene_Tf is a method, so
    // it goes through a callable, and the result may be none.
    ExposeSingleton<MyGlobal>("MyGlobal")
        .Readable("ActiveScene_Enum", &MyGlobal::ActiveScene_Enum)
        .ReadableFn("ActiveScene_Tf", [](MyGlobal& g) { return g.ActiveScene_Tf(); });
    RegisterComponent<SceneProperty>("SceneProperty")
        .Field("halfScreenWidth_World", &SceneProperty::halfScreenWidth_World)
        .Field("halfScreenHeight_World", &SceneProperty::halfScreenHeight_World);
    // No fields: MyUI::Start looks the button up by the child name "Back_Btn", so backBtn needs no
    // key but the child must carry that name.
    RegisterComponent<MyUI>("MyUI");
    RegisterComponent<ScreenShot>("ScreenShot");
    RegisterComponent<SceneLoaded>("SceneLoaded");
    RegisterComponent<DragMoveCam>("DragMoveCam").Field("canMove", &DragMoveCam::canMove);
    // OpenLight, Sun_Btn, Back_Btn and ToyCollectInSceneBtn name this type as their base and build
    // on these keys. OnMouseClick has none; its handlers are added in code, as OpenLight and
    // OpenLightDB do in their Start. On an OpenLight a clickPlaySound value does not last, since
    // that Start sets it to false.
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
    // Two readings of one level: endFade jumps to the target at once, while alpha is what the
    // renderer shows on the way there. After a lamp step from 0.10 to 0.15 they differ until the
    // 0.2 s fade ends. Without a renderer alpha reads 0 although endFade still moves.
    ExposeSingleton<MyGlobalLight>("MyGlobalLight")
        .Readable("endFade", &MyGlobalLight::endFade)
        .ReadableFn("alpha", [](MyGlobalLight& l) { return l.CurrentAlpha(); });
    // isLighting matters before the first click: Start shows or hides the lamp picture by it and
    // then steps the light level. The picture itself has no key, because Start takes the first
    // child.
    RegisterComponent<OpenLight>("OpenLight")
        .Base<MyCollButton>()
        .Field("playSound", &OpenLight::playSound)
        .Field("isLighting", &OpenLight::isLighting);
    // No Base: the component works with a MyCollButton on the same object, and the click settings
    // belong to that one. Start leaves the light level alone, so isOpen only decides which way the
    // first click goes: true darkens by one step, false lightens by one.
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
    // The two counts are readable but are not fields, whereas the two switches registered above
    // are fields with setter methods.
    ExposeSingleton<TouchFrame>("TouchFrame")
        .Readable("fingerCount", &TouchFrame::fingerCount)
        .Readable("touchCount", &TouchFrame::touchCount);
    // Goods and ToyCollectInScene build on this entry, so a key changed here also changes for them
    // and for the types derived from Goods. The DragMoveCam key names a member of TouchItem, not
    // the component registered above under the same name.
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
    // Has no Base link to TouchItem, so its FingerID key is registered apart from the one there.
    RegisterComponent<FingerItem>("FingerItem")
        .Field("FingerID", &FingerItem::FingerID)
        .Field("BeginEvent", &FingerItem::BeginEvent)
        .Field("EndedEvent", &FingerItem::EndedEvent)
        .Field("FingerLeave", &FingerItem::FingerLeave);
    // The middle of a chain: TouchItem below it, and Toys, Cup, Food and ToyCollect on top.
    // parentVessel changes during play, for instance when MyGroundLine::DropDown clears it to
    // leave an item loose. The rotate and move tweens that DropDown starts have no key, so a
    // motion in progress cannot be looked up by name. FallDown is the method DropDown calls with
    // 0.3 of the fall time.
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
    // Goods does not list hand_Tf, so Toys, Cup and Food each register it for themselves.
    // CharaWing and BookToy build on this entry and need no line of their own for it.
    RegisterComponent<Toys>("Toys")
        .Base<Goods>()
        .Field("hand_Tf", &Toys::hand_Tf)
        .Field("DragRotateZ", &Toys::DragRotateZ);
    // The root of the container entries. itemCount is a running count that sits beside the limits,
    // and its default of 0 stands for an empty container. pointCount has to agree with the
    // object's children, because that many of the first ones are landing points. howDoWenSetFull,
    // zBaseType and getXType hold values of the PP_ENUM types declared with MyTitle, so a new
    // overflow or depth rule starts there and not here.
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
    // Links the special containers to MyTitle: Trash, WaterVessel, Chair, Bed_Vessel and others
    // name Vessel as their base and so come to maxCount, canOverride and the events in two steps.
    RegisterComponent<Vessel>("Vessel")
        .Base<MyTitle>()
        .Field("onChildAddedFin", &Vessel::onChildAddedFin)
        .Field("this_Coll", &Vessel::this_Coll)
        .Field("counting", &Vessel::counting)
        .Field("leftTime", &Vessel::leftTime)
        .Method("SetVesselCanUse", &Vessel::SetVesselCanUse);
    RegisterComponent<CharaVessel>("CharaVessel").Base<Vessel>();
    RegisterComponent<SpineQQVessel>("SpineQQVessel").Base<Vessel>();
    // No Base: this is a separate component on the same object as a Goods. MyGroundLine::DropDown
    // looks for it and, when the item has two or more children, skips the turn back to upright.
    RegisterComponent<isHandVessel>("isHandVessel")
        .Field("BookID", &isHandVessel::BookID)
        .Field("spriteClose", &isHandVessel::spriteClose)
        .Field("spriteOpen", &isHandVessel::spriteOpen);
    // Cups, food, the trash can and water.
    RegisterComponent<FoodTitle>("FoodTitle")
        .Field("foodType", &FoodTitle::foodType)
        .Field("canComplate", &FoodTitle::canComplate)
        .Field("foodColor", &FoodTitle::foodColor);
    RegisterComponent<Cup>("Cup")
        .Base<Goods>()
        .Field("isEmpty", &Cup::isEmpty)
        .Field("hand_Tf", &Cup::hand_Tf)
        .Method("SetEmpty", &Cup::SetEmpty);
    // Builds on Cup, then Goods, then TouchItem; isEmpty, hand_Tf and SetEmpty come from the Cup
    // entry and only effect is added.
    RegisterComponent<Cup_HeadEffect>("Cup_HeadEffect").Base<Cup>().Field("effect", &Cup_HeadEffect::effect);
    // canRebuild_Trash_Eat has its own key beside canRebuild and canInTrash on the Goods entry.
    // They are three separate members, so setting one by name leaves the others as they were.
    RegisterComponent<Food>("Food")
        .Base<Goods>()
        .Field("hand_Tf", &Food::hand_Tf)
        .Field("startColor", &Food::startColor)
        .Field("canRebuild_Trash_Eat", &Food::canRebuild_Trash_Eat)
        .Field("onFoodRebuild", &Food::onFoodRebuild);
    // The tint a food carries, for runs that look at it from outside.
    engine::ExposeOperations<Food>("Food")
        .ReadableFn("waterLine",
                    [](Food& f) {
                        // A food without a property block gives a null value and not 0, so a
                        // reader can tell "no tint" from a threshold of 0. The property name is
                        // WaterVessel's own constant, which keeps both classes on the same shader
                        // value.
                        return f.mpb() ? engine::Json(f.mpb()->GetFloat(WaterVessel::kMaskThreshold)) : engine::Json();
                    })
        .ReadableFn("spriteShader", [](Food& f) {
            // Either the renderer or its material may be absent; both cases give an empty name
            // instead of following a null pointer.
            auto* sr = f.GetComponent<engine::SpriteRenderer>();
            return sr && sr->sharedMaterial() ? sr->sharedMaterial()->shaderName() : std::string();
        });
    RegisterComponent<Trash>("Trash").Base<Vessel>().Field("gaizi", &Trash::gaizi);
    RegisterComponent<WaterVessel>("WaterVessel")
        .Base<Vessel>()
        .Field("waterDeep", &WaterVessel::waterDeep)
        .Field("maskColor", &WaterVessel::maskColor)
        .Field("blendAlpha", &WaterVessel::blendAlpha)
        .Field("onInWater", &WaterVessel::onInWater);
    RegisterComponent<CanInWater_Vessel>("CanInWater_Vessel")
        .Base<Vessel>()
        .Field("parentGoods", &CanInWater_Vessel::parentGoods);
    // No Base, so the tub is not itself a container entry: it has a vessel member, and keys such
    // as maxCount are not found on BathTub.
    RegisterComponent<BathTub>("BathTub")
        .Field("bubble_Part", &BathTub::bubble_Part)
        .Field("water_Part", &BathTub::water_Part)
        .Field("vessel", &BathTub::vessel)
        .Field("pentou", &BathTub::pentou);
    // Seats, beds, ropes and the one-reaction containers.
    RegisterComponent<Chair>("Chair").Base<Vessel>().Method("Reset", &Chair::Reset);
    // Adds nothing to Chair; the separate name lets the derived type be told apart, and Reset is
    // the one registered on Chair.
    RegisterComponent<Chair_RideHorse>("Chair_RideHorse").Base<Chair>();
    RegisterComponent<SpineQQVessel>("SpineQQVessel")
        .Base<Chair>()
        .Field("skeleton", &SpineQQVessel::skeleton)
        .Field("addName", &SpineQQVessel::addName)
        .Field("removeName", &SpineQQVessel::removeName);
    // Vessel registers no Reset, so the types that offer it, such as Bed_Vessel, Vessel_Rope,
    // DragInDoor and BarbecueVessel, each add their own line. A new container that should be reset
    // by name needs one too.
    RegisterComponent<Bed_Vessel>("Bed_Vessel")
        .Base<Vessel>()
        .Field("quilt", &Bed_Vessel::quilt)
        .Field("openScale", &Bed_Vessel::openScale)
        .Method("Reset", &Bed_Vessel::Reset);
    RegisterComponent<Vessel_Rope>("Vessel_Rope")
        .Base<Vessel>()
        .Field("duration", &Vessel_Rope::duration)
        .Method("Reset", &Vessel_Rope::Reset);
    RegisterComponent<DragInDoor>("DragInDoor").Base<Vessel>().Method("Reset", &DragInDoor::Reset);
    RegisterComponent<Vessel_PRS>("Vessel_PRS").Base<Vessel>().Method("Reset", &Vessel_PRS::Reset);
    // Unlike its neighbours this entry offers no Reset; what it adds to Vessel is the motion
    // settings and the onMoveFinished event.
    RegisterComponent<ConveyorVessel>("ConveyorVessel")
        .Base<Vessel>()
        .Field("speed", &ConveyorVessel::speed)
        .Field("direction", &ConveyorVessel::direction)
        .Field("onMoveFinished", &ConveyorVessel::onMoveFinished);
    // An entry without members of its own still gives the type a name; its keys come from Toys,
    // Goods and TouchItem.
    RegisterComponent<CharaWing>("CharaWing").Base<Toys>();
    RegisterComponent<BookToy>("BookToy").Base<Toys>().Field("openBookSpr", &BookToy::openBookSpr);
    RegisterComponent<BarbecueVessel>("BarbecueVessel")
        .Base<Vessel>()
        .Field("soundType", &BarbecueVessel::soundType)
        .Method("Reset", &BarbecueVessel::Reset);
    // No fields: other code calls its functions directly, as MyGroundLine does with HitSth::FallY
    // and HitSth::HopY.
    RegisterComponent<HitSth>("HitSth");
    // Nothing to set by name: the 0.5 threshold and the tween times are fixed in DropDown, the
    // floor comes from MyGlobal's rightDownRange, and the ground is found by the object name
    // "GroundLine".
    RegisterComponent<MyGroundLine>("MyGroundLine");
    // The start routine creates the character tray from its template.
    RegisterTray();
    // Placeholders of classes whose behaviour lands later; scenes may already name them.
    RegisterComponent<Character>("Character");
    // MyGlobal keeps handles to this type, one list per location, and to Character in _allChara.
    RegisterComponent<CharacterPoint>("CharacterPoint");
    // MyUI::Start asks the child object "Back_Btn" for this component and then switches that whole
    // object on and off, so the button has to sit on the named child itself and not deeper down.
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
                // Builds the touch record a dispatcher would pass: finger, screen point, a default
                // third member and the phase Began. The braces follow the order of the record's
                // members, so a change of that order has to be repeated here.
                m.TouchDown({finger, screen, {}, engine::TouchPhase::Began});
            })
        .Op("TouchUp",
            [](MoveCam& m, int finger, engine::Vector2 screen) {
                // The same record as for TouchDown, but with the phase Ended; the caller gives the
                // finger and the point again, as nothing is kept between the two operations here.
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
    // canMoveCam is a switch of its own, as are canUse on MoveCam and canMove on DragMoveCam.
    // Setting one by name does not write the other two.
    RegisterComponent<CamCtrl>("CamCtrl")
        .Field("canMoveCam", &CamCtrl::canMoveCam)
        .Field("ldTf", &CamCtrl::ldTf)
        .Field("ruTf", &CamCtrl::ruTf);

    // Hint pop-ups and the hint book.
    RegisterComponent<GlobalHint>("GlobalHint")
        .Field("darkMask_Img", &GlobalHint::darkMask_Img)
        .Field("hintObjs", &GlobalHint::hintObjs)
        .Field("canClick", &GlobalHint::canClick);
    // ShowHint is offered twice under one name, with two arguments or with a colour as the third,
    // matching the two ways the lambdas call the method. The lambdas also settle which call is
    // meant, so no cast to pick an overload is needed.
    ExposeSingleton<GlobalHint>("GlobalHint")
        .Op("ShowHint", [](GlobalHint& g, bool isShow, GlobalHint::HintType type) { g.ShowHint(isShow, type); })
        .Op("ShowHint", [](GlobalHint& g, bool isShow, GlobalHint::HintType type,
                           engine::Color colour) { g.ShowHint(isShow, type, colour); })
        .Readable("canClick", &GlobalHint::canClick)
        .Readable("showedObj", &GlobalHint::showedObj)
        .Readable("startDarkMaskColor", &GlobalHint::startDarkMaskColor);
    // ShowHint here belongs to HintRoll. GlobalHint and LToolsClue_Panel use the same key for
    // methods of their own, and the type name keeps them apart.
    RegisterComponent<HintRoll>("HintRoll")
        .Field("hintType", &HintRoll::hintType)
        .Field("isBgDark", &HintRoll::isBgDark)
        .Method("ShowHint", &HintRoll::ShowHint);
    // Both OpenPanel_Click and OpenPanel can be called by name on the component. openPanelTimes
    // and leftPageIndex are state that changes as the panel is used, yet they are fields, so they
    // can be given start values.
    RegisterComponent<LToolsHint>("LToolsHint")
        .Field("close_Btn", &LToolsHint::close_Btn)
        .Field("bg_Img", &LToolsHint::bg_Img)
        .Field("pageInfos", &LToolsHint::pageInfos)
        .Field("lToolsHint_Book", &LToolsHint::lToolsHint_Book)
        .Field("lToolsHint_Panel", &LToolsHint::lToolsHint_Panel)
        .Field("adSpr_zh", &LToolsHint::adSpr_zh)
        .Field("adSpr_en", &LToolsHint::adSpr_en)
        .Field("leftPageIndex", &LToolsHint::leftPageIndex)
        .Field("openPanelTimes", &LToolsHint::openPanelTimes)
        .Method("OpenPanel_Click", &LToolsHint::OpenPanel_Click)
        .Method("OpenPanel", &LToolsHint::OpenPanel)
        .Method("closePanel", &LToolsHint::closePanel);
    // Of the two ways to open the panel only OpenPanel_Click is offered outside, so an outside run
    // takes the same entry as a click. The two numbers can be read afterwards to check the result.
    ExposeSingleton<LToolsHint>("LToolsHint")
        .Op("OpenPanel_Click", &LToolsHint::OpenPanel_Click)
        .Op("closePanel", &LToolsHint::closePanel)
        .Readable("openPanelTimes", &LToolsHint::openPanelTimes)
        .Readable("leftPageIndex", &LToolsHint::leftPageIndex);
    RegisterComponent<LToolsHint_Book>("LToolsHint_Book")
        .Field("pages", &LToolsHint_Book::pages)
        .Field("left_Btn", &LToolsHint_Book::left_Btn)
        .Field("right_Btn", &LToolsHint_Book::right_Btn)
        .Method("ChangePage", &LToolsHint_Book::ChangePage);
    // ExposeOperations, as for Food, where the other exposed types in this function use
    // ExposeSingleton. ChangePage is thus reachable in two ways, as a method on the component and
    // as an operation from outside.
    engine::ExposeOperations<LToolsHint_Book>("LToolsHint_Book").Op("ChangePage", &LToolsHint_Book::ChangePage);
    // A page's UpdatePage and WatchAd_Click are methods of the component only; from outside, pages
    // are turned through the book's ChangePage.
    RegisterComponent<LToolsHint_Book_Page>("LToolsHint_Book_Page")
        .Field("watchAd_Btn", &LToolsHint_Book_Page::watchAd_Btn)
        .Field("lImg", &LToolsHint_Book_Page::lImg)
        .Field("lText", &LToolsHint_Book_Page::lText)
        .Field("imgIndex", &LToolsHint_Book_Page::imgIndex)
        .Method("UpdatePage", &LToolsHint_Book_Page::UpdatePage)
        .Method("WatchAd_Click", &LToolsHint_Book_Page::WatchAd_Click);
    RegisterComponent<LToolsClue_Panel>("LToolsClue_Panel")
        .Field("rImg", &LToolsClue_Panel::rImg)
        .Field("close_Btn", &LToolsClue_Panel::close_Btn)
        .Field("hintPanel", &LToolsClue_Panel::hintPanel)
        .Method("ShowHint", &LToolsClue_Panel::ShowHint)
        .Method("HideHint", &LToolsClue_Panel::HideHint);
    // Quest items: the table, the toolbar and its rows, the dragged-out copy,
    // collectibles and their targets.
    RegisterComponent<LtoolGlobal>("LtoolGlobal")
        .Field("textAsset", &LtoolGlobal::textAsset)
        .Field("tSprs", &LtoolGlobal::tSprs)
        .Field("sceneLToyHintObj", &LtoolGlobal::sceneLToyHintObj)
        .Method("UsedLTool", &LtoolGlobal::UsedLTool);
    // PutInBar, PutOutBar and ShowHideLToolBan are callable by name on the component. The
    // operations below repeat these three and add two more, so a changed signature affects both
    // lists.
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
    // DestroyLtoolItem and OpenCloseBan are offered only here, not as methods above. The bar's
    // place and its contents are computed on each read through callables, so they show the present
    // state and not a stored copy.
    ExposeSingleton<LToolsBar>("LToolsBar")
        .Op("PutInBar", &LToolsBar::PutInBar)
        .Op("PutOutBar", &LToolsBar::PutOutBar)
        .Op("DestroyLtoolItem", &LToolsBar::DestroyLtoolItem)
        .Op("OpenCloseBan", &LToolsBar::OpenCloseBan)
        .Op("ShowHideLToolBan", &LToolsBar::ShowHideLToolBan)
        .Readable("isOpen", &LToolsBar::isOpen)
        .ReadableFn("anchoredX", [](LToolsBar& b) { return b.AnchoredX(); })
        .ReadableFn("tools", [](LToolsBar& b) {
            // Starting from an array and not a default value makes an empty bar read as an empty
            // list instead of null.
            engine::Json out = engine::Json::array();
            // The tools go out by enum name and in the order ShownTools gives, so two shown tools
            // become two strings. Readers compare these names, which means that renaming an enum
            // member changes the output.
            for (LToolsEnum t : b.ShownTools()) out.push_back(std::string(engine::EnumName(t)));
            return out;
        });
    // No Base link to TouchItem: the row registers startTouchPos and touchPos itself, and keys
    // such as canTouch or FingerID are not part of this entry.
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
    // The collectible that is a full item: through Goods it has the container and respawn keys,
    // which the two scene variants below do not have.
    RegisterComponent<ToyCollect>("ToyCollect").Base<Goods>().Field("lToolsEnum", &ToyCollect::lToolsEnum);
    RegisterComponent<Move_Star>("Move_Star")
        .Field("speed", &Move_Star::speed)
        .Field("target_Tf", &Move_Star::target_Tf)
        .Field("finishedDis", &Move_Star::finishedDis)
        .Field("canMove", &Move_Star::canMove);
    // Builds on TouchItem directly, not on Goods, so parentVessel has to be registered here again.
    // The same goes for lToolsEnum, which the three collectible types list separately.
    RegisterComponent<ToyCollectInScene>("ToyCollectInScene")
        .Base<TouchItem>()
        .Field("lToolsEnum", &ToyCollectInScene::lToolsEnum)
        .Field("parentVessel", &ToyCollectInScene::parentVessel)
        .Field("hintObj", &ToyCollectInScene::hintObj)
        .Field("isUnLock", &ToyCollectInScene::isUnLock)
        .Method("TMouseDown", &ToyCollectInScene::TMouseDown);
    // The button variant of the same idea: its base is MyCollButton, so canClick and the click
    // sounds apply in place of the touch keys. TMouseDown is registered on both variants because
    // they share no base that has it.
    RegisterComponent<ToyCollectInSceneBtn>("ToyCollectInSceneBtn")
        .Base<MyCollButton>()
        .Field("lToolsEnum", &ToyCollectInSceneBtn::lToolsEnum)
        .Field("parentVessel", &ToyCollectInSceneBtn::parentVessel)
        .Field("hintObj", &ToyCollectInSceneBtn::hintObj)
        .Method("TMouseDown", &ToyCollectInSceneBtn::TMouseDown);
    // The keys repeat the members' exact spelling, capitals included; lTool is also the key on
    // LToolTarget, while the collectibles use lToolsEnum.
    RegisterComponent<itemEnable>("itemEnable")
        .Field("lTool", &itemEnable::lTool)
        .Field("EnanleEnum", &itemEnable::EnanleEnum)
        .Field("hintObj", &itemEnable::hintObj);
    // Runs that start in the game scene skip the title that starts analytics.
    ExposeSingleton<MyFlurry>("MyFlurry").Op("InitFirebase", [](MyFlurry&) { MyFlurry::InitFirebase(); });
    // onUsed is registered as a field in the same way as the containers' and items' events, next
    // to the tool it belongs to.
    RegisterComponent<LToolTarget>("LToolTarget")
        .Field("lTool", &LToolTarget::lTool)
        .Field("onUsed", &LToolTarget::onUsed);
}
