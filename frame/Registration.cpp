#include "frame/Registration.h"

#include "engine/asset/Registry.h"
#include "frame/AudionManager.h"
#include "frame/CommonUtil.h"
#include "frame/CoroutineHelper.h"
#include "frame/DelayToInvoke.h"
#include "frame/DrawGuides.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "frame/MyEvent.h"
#include "frame/MyHelper.h"
#include "frame/MyPath.h"
#include "frame/UI_Util.h"

void RegisterFrameKernel() {
    using engine::RegisterComponent;
    RegisterComponent<CoroutineHelper>("CoroutineHelper");
    RegisterComponent<MyEvent>("MyEvent");
    RegisterComponent<GameObjectPool>("GameObjectPool");
    RegisterComponent<DelayToInvoke>("DelayToInvoke");
    RegisterComponent<FindHelper>("FindHelper");
    RegisterComponent<MyHelper>("MyHelper");
    RegisterComponent<Util::CommonUtil>("CommonUtil");
    RegisterComponent<Util::UI_Util>("UI_Util");
    RegisterComponent<MyPath>("MyPath");
    RegisterComponent<AudionManager>("AudionManager").Field("SoundPoolList", &AudionManager::SoundPoolList);
    RegisterComponent<DrawGuides>("DrawGuides").Field("color", &DrawGuides::color);
}
