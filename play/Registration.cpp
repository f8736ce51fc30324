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
#include "play/MoveBg.h"
#include "play/MoveCam.h"
#include "play/MyCollButton.h"
#include "play/MyGlobal.h"
#include "play/MyUI.h"
#include "play/SceneLoaded.h"
#include "play/SceneProperty.h"
#include "play/ScreenShot.h"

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
}
