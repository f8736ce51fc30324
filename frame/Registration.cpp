/*
 * Registers the kernel classes as components, then exposes three singletons with named operations
 * and readable values. An operation is a member pointer or a lambda that receives the singleton by
 * reference; lambdas serve where an overload has to be picked or data converted. The save record
 * can be patched with JSON: the patch is merged into the current record, read back as MyDataInfo
 * and only then stored.
 */
#include "frame/Registration.h"

#include "engine/asset/Registry.h"
#include "frame/AudionManager.h"
#include "frame/CommonUtil.h"
#include "frame/CoroutineHelper.h"
#include "frame/DelayToInvoke.h"
#include "frame/DrawGuides.h"
#include "frame/ExposeSingleton.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "frame/MyEvent.h"
#include "frame/MyHelper.h"
#include "frame/MyPath.h"
#include "frame/SaveReadInfo.h"
#include "frame/UI_Util.h"

void RegisterFrameKernel() {
    using engine::RegisterComponent;
    // Only AudionManager and DrawGuides expose a field; the other ten classes are registered by
    // name alone.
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
    RegisterComponent<SaveReadInfo>("SaveReadInfo");

    // The leading underscores are part of the member names and are kept in the operation names.
    ExposeSingleton<MyEvent>("MyEvent")
        .Op("_StartLoadingScene", &MyEvent::_StartLoadingScene)
        .Op("_GetMyData", &MyEvent::_GetMyData)
        .Op("_LoadSceneDone", &MyEvent::_LoadSceneDone)
        .Op("_CloseLoading", &MyEvent::_CloseLoading)
        .Op("_UpdateShow_ToyCollInScene", &MyEvent::_UpdateShow_ToyCollInScene)
        .Op("WinFood", &MyEvent::WinFood);

    using Pool = GameObjectPool;
    using engine::GameObject;
    using engine::Vector3;
    // CreateObject and MyDestory are each exposed under one name with several argument lists. A
    // lambda for each list fixes which call is made; a bare pointer to the overloaded CreateObject
    // would be ambiguous.
    ExposeSingleton<GameObjectPool>("GameObjectPool")
        .Op("CreateObject", [](Pool& p, const GameObject* go, Vector3 at) { return p.CreateObject(go, at); })
        .Op("CreateObject", [](Pool& p, const GameObject* go, Vector3 at, engine::Transform* parent) {
            return p.CreateObject(go, at, parent);
        })
        .Op("CreateObject", [](Pool& p, std::string key, const GameObject* go, Vector3 at) {
            return p.CreateObject(key, go, at);
        })
        .Op("MyDestory", [](Pool& p, GameObject* go) { p.MyDestory(go); })
        .Op("MyDestory", [](Pool& p, GameObject* go, float delay) { p.MyDestory(go, delay); })
        .Op("MyDestory_Key", &Pool::MyDestory_Key)
        .Op("Sweep", &Pool::Sweep)
        .ReadableFn("cache", [](Pool& p) {
            // Each key's live objects, by path.
            engine::Json out = engine::Json::object();
            for (const auto& [key, list] : p.cache) {
                // References whose object is gone are left out below, so a key can show an empty
                // array.
                engine::Json paths = engine::Json::array();
                for (const auto& ref : list)
                    if (GameObject* o = ref.Get()) paths.push_back(o->Path());
                out[key] = paths;
            }
            return out;
        });

    ExposeSingleton<SaveReadInfo>("SaveReadInfo")
        .Op("CreateJson", [](SaveReadInfo& s) { s.CreateJson(); })
        // The fields given replace those of the in-memory record, which is then stored.
        .Op("CreateJson", [](SaveReadInfo& s, engine::Json fields) {
            if (!fields.is_object()) {
                engine::LogError("SaveReadInfo.CreateJson: the record fields must be an object");
                return;
            }
            // DataInfo reads the stored record on first access, so the patch lands on saved data
            // and not on an empty record. Ordered JSON keeps the members in the order they were
            // written.
            nlohmann::ordered_json merged = nlohmann::ordered_json::parse(engine::ToJson(*s.DataInfo()));
            // The merge is one level deep: {"a":0,"b":2} patched with {"a":1} gives {"a":1,"b":2},
            // while a nested object is replaced whole.
            for (auto& [k, v] : fields.items()) merged[k] = nlohmann::ordered_json::parse(v.dump());
            MyDataInfo record;
            // The merged JSON goes into a separate record first, so a failed read changes neither
            // the record in memory nor the stored one.
            if (engine::FromJsonValue(merged, record, engine::JsonReadPolicy::Serializer, "SaveReadInfo.CreateJson"))
                s.CreateJson(&record);
        })
        .Op("ReadJson", &SaveReadInfo::ReadJson)
        .ReadableFn("DataInfo", [](SaveReadInfo& s) { return engine::Json::parse(engine::ToJson(*s.DataInfo())); });
}
