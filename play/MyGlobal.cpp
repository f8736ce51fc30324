/*
 * Builds the lookup tables of the play scene and runs what has to happen on each arrival at a
 * location. Awake fills the tables and finds the active location; StartRoutine then attaches the
 * sound listener, waits for the character tray and announces the location, first as loaded and
 * later as open. OnLoadSceneDone answers the first announcement with music, pan bounds, camera
 * position and visit analytics. ActiveScene_Enum is the shared state: it selects the root whose
 * "Left" and "Right" become the bounds that MoveCam and Fit_InScene use.
 */
#include "play/MyGlobal.h"

#include <functional>
#include <limits>

#include "characters/BanShi.h"
#include "characters/Character.h"
#include "characters/CharacterPoint.h"
#include "engine/asset/Resources.h"
#include "engine/ui/Canvas.h"
#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/DontDestory.h"
#include "frame/FindHelper.h"
#include "frame/MyConst.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/FoodTitle.h"
#include "play/Goods.h"
#include "play/MoveCam.h"
#include "play/ResourcePaths.h"
#include "play/SceneProperty.h"
#include "services/GetHighPraise.h"
#include "services/InAppReview.h"
#include "services/MyFlurry.h"

using engine::Vector2;
using engine::Vector3;

namespace {

engine::Camera* MainCamera() {
    SceneProperty* sp = SceneProperty::Instance();
    return sp ? sp->MainCam() : nullptr;
}

// One shared function object for every wake of the scene.
engine::Camera* EngineMainCamera() { return engine::Camera::main(); }

}  // namespace

void MyGlobal::Awake() {
    // Comes first because MainCamera() is called further down in this method and goes through
    // SceneProperty.
    if (SceneProperty* sp = SceneProperty::Instance()) sp->SetMainCam_Func = &EngineMainCamera;

    ActiveScene_Enum = SceneNameType::None;
    for (const auto& obj : sceneObj) {
        SceneNameType member;
        if (obj && obj->activeSelf() && engine::TryParseEnum(obj->name(), member)) {
            ActiveScene_Enum = member;
            break;
        }
    }

    if (engine::Camera* cam = MainCamera()) ondragParent = cam->gameObject();
    floorClothes = engine::Resources::Get().LoadTemplate(PlayResources::FloorClothes);

    for (const auto& obj : sceneObj) {
        if (!obj) continue;
        SceneNameType member;
        if (!engine::TryParseEnum(obj->name(), member)) {
            engine::LogWarning("MyGlobal: location root \"" + obj->name() + "\" bears no location name; skipped");
            continue;
        }
        if (allSceneObj.count(member)) {
            engine::LogWarning("MyGlobal: location \"" + obj->name() + "\" listed twice; the first is kept");
            continue;
        }
        allSceneObj[member] = obj;
    }

    allClothesSpriteAtlas = engine::Resources::Get().Load<engine::SpriteAtlas>(PlayResources::ClothesAtlas);

    // Templates are keyed by the foodType on their root; one without a FoodTitle there is passed
    // over silently.
    for (const auto& asset : engine::Resources::Get().LoadAll<engine::TemplateAsset>("Food", "template")) {
        engine::GameObject* root = asset ? asset->root.get() : nullptr;
        FoodTitle* title = root ? root->GetComponent<FoodTitle>() : nullptr;
        if (!title) continue;
        if (myFood.count(title->foodType)) {
            engine::LogWarning("MyGlobal: a second food template of one kind: " + root->name() + "; skipped");
            continue;
        }
        myFood[title->foodType] = root;
    }

    // Indexing creates an empty entry, so each location has a key even before a point is
    // registered.
    for (SceneNameType member : engine::EnumValues<SceneNameType>()) characterPoints[member];

    if (MyEvent* hub = MyEvent::Instance()) hub->LoadSceneDone.Add(this, &MyGlobal::OnLoadSceneDone);
}

void MyGlobal::Start() { StartCoroutine(StartRoutine()); }

// Killing the tween keeps it from moving the camera or the path after this object is gone.
void MyGlobal::OnDestroy() {
    camMoveYTween.Kill();
    MonoSingleton<MyGlobal>::OnDestroy();
}

// The order carries the arrival: the tray must exist or have failed before the location is
// announced, and the half second before _CloseLoading leaves time for PlaceCamera, which
// OnLoadSceneDone puts off to the end of the frame. MoveBg takes its start points at CloseLoading
// and so needs the camera in place by then.
engine::Routine MyGlobal::StartRoutine() {
    engine::Camera* cam = MainCamera();
    if (cam) {
        engine::Transform* camTf = cam->transform();
        if (engine::Transform* t = FindHelper::FindChild(camTf, "ColliderMask"))
            colliderMask = t->gameObject()->GetComponent<engine::Collider>();
        if (engine::Transform* t = FindHelper::FindChild(camTf, "LoadingMask"))
            LoadingMask = t->gameObject()->GetComponent<engine::Collider>();
        if (engine::Transform* t = FindHelper::FindChild(camTf, "DarkMask"))
            darkMask_Img = t->gameObject()->GetComponent<engine::Image>();
    }
    co_await engine::NextFrame();

    cam = MainCamera();
    AudioManager* audio = AudioManager::Instance();
    if (cam && audio && audio->listenerCtrl) {
        engine::Transform* holder = audio->listenerCtrl->transform();
        // The listener rides at the camera's x and y, but its world z is set to 0 rather than the
        // camera's depth.
        holder->SetParent(cam->transform(), false);
        holder->SetLocalPosition({0, 0, 0});
        Vector3 p = holder->position();
        holder->SetPosition({p.x, p.y, 0});
    }
    // Named, not a temporary inside the co_await: the compiler mishandles those.
    auto loaded = std::make_shared<bool>(false);
    // The callback may run at once, when a tray exists, or many frames later; the shared flag
    // covers both and stays alive as long as either side holds it.
    LoadBanShi([loaded] { *loaded = true; });
    std::function<bool()> trayReady = [loaded] { return *loaded; };
    co_await engine::WaitUntil(std::move(trayReady));
    co_await engine::NextFrame();

    if (MyEvent* hub = MyEvent::Instance()) hub->_LoadSceneDone(ActiveScene_Enum);
    co_await engine::WaitForSeconds(0.5f);

    if (MyEvent* hub = MyEvent::Instance()) hub->_CloseLoading(ActiveScene_Enum);
    // The check lets the play scene also start when no Loading scene is open.
    engine::Engine& e = engine::Engine::Current();
    if (e.IsSceneLoaded("Loading")) e.UnloadSceneAsync("Loading");
}

engine::Transform* MyGlobal::ActiveScene_Tf() const {
    auto it = allSceneObj.find(ActiveScene_Enum);
    if (it == allSceneObj.end() || !it->second) return nullptr;
    return it->second->transform();
}

// Dead handles are dropped on each call, but the scene is searched only when none is left; a
// character created while another still lives is not picked up here. The returned list is the
// member itself and may change with the next call.
const std::vector<engine::Ref<Character>>& MyGlobal::AllChara() {
    std::erase_if(_allChara, [](const engine::Ref<Character>& c) { return !c; });
    if (_allChara.empty())
        for (Character* c : engine::Engine::Current().FindObjectsOfType<Character>()) _allChara.emplace_back(c);
    return _allChara;
}

std::shared_ptr<engine::Sprite> MyGlobal::GetClothesSpr(const std::string& clothesPieceName) const {
    return allClothesSpriteAtlas ? allClothesSpriteAtlas->GetSprite(clothesPieceName) : nullptr;
}

namespace {

// loadFinished runs on both paths, because StartRoutine waits for it without a time limit.
void CreateBanShi(const engine::ResourceRequest& request, const CallBack<>& loadFinished) {
    engine::Camera* cam = MainCamera();
    auto* asset = dynamic_cast<engine::TemplateAsset*>(request.asset.get());
    if (!cam || !asset || !asset->root) {
        // The run goes on without a tray rather than staying behind the loading screen.
        engine::LogWarning("MyGlobal: the character tray \"Banshi/RenBanshiCanvas\" could not be created");
        if (loadFinished) loadFinished();
        return;
    }
    engine::GameObject* tray = engine::object::Instantiate(asset->root.get(), {0, 0, 0}, engine::Quaternion::Identity(),
                                                           cam->transform());
    tray->SetName("BanShi");
    tray->transform()->SetAsFirstSibling();
    if (auto* canvas = tray->GetComponent<engine::Canvas>()) canvas->worldCamera = cam;
    if (loadFinished) loadFinished();
}

}  // namespace

void MyGlobal::LoadBanShi(CallBack<> loadFinished) {
    engine::Camera* cam = MainCamera();
    // A tray already under the camera is kept, and the callback runs before this method returns.
    if (cam && cam->gameObject()->GetComponentInChildren<BanShi>(true)) {
        if (loadFinished) loadFinished();
        return;
    }
    auto request = engine::Resources::Get().LoadAsync(MyConst::MY_ResourcesPath + PlayResources::BanshiCanvas, "template");
    // The wait runs on the persistent host; the lambdas own what they need.
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeUntil(
        [request, loadFinished] { CreateBanShi(*request, loadFinished); }, [request] { return request->isDone; }));
}

void MyGlobal::MoveY(bool positive, float duration) {
    // The earlier move is stopped first so that two tweens do not pull at the height together.
    camMoveYTween.Kill();
    float target = positive ? -1.3f : 0.0f;
    engine::Ease ease = positive ? engine::Ease::InQuad : engine::Ease::OutQuart;
    engine::Camera* cam = MainCamera();
    if (!cam) {
        engine::LogWarning("MyGlobal.MoveY: no main camera");
        return;
    }
    MoveCam* moveCam = MoveCam::Instance();
    // With a path, the path itself is moved and the camera follows through GetYPosInLine, since a
    // pan would overwrite a height set on the camera alone. Its points move along: one at height
    // 0.5 with the path at 0 ends at -0.8 when positive is true. Without a path the camera moves
    // directly.
    if (engine::Transform* path = moveCam ? moveCam->camPath_Tf() : nullptr) {
        engine::Ref<engine::Camera> camRef(cam);
        engine::Ref<MoveCam> moveRef(moveCam);
        camMoveYTween = engine::tween::MoveY(path, target, duration);
        camMoveYTween.SetEase(ease).OnUpdate([camRef, moveRef] {
            if (!camRef || !moveRef) return;
            Vector3 p = camRef->transform()->position();
            camRef->transform()->SetPosition({p.x, moveRef->GetYPosInLine(), p.z});
        });
    } else {
        camMoveYTween = engine::tween::MoveY(cam->transform(), target, duration);
        camMoveYTween.SetEase(ease);
    }
}

// Keeps the collider's whole width in view: with the camera at x 0, a half width of 5 and an
// extent of 1, a drop at 4.8 goes to 4 and one at -5.5 to -4. Vertically only the bottom counts,
// by the drop point alone: a lower one is raised to 0.2 above the edge.
Vector2 MyGlobal::Fit_InScreen(const engine::Collider* coll, Vector3 dropPos) const {
    engine::Camera* cam = MainCamera();
    SceneProperty* sp = SceneProperty::Instance();
    if (!cam || !sp) return {dropPos.x, dropPos.y};
    Vector3 c = cam->transform()->position();
    float hw = sp->HalfScreenWidth_World();
    float hh = sp->HalfScreenHeight_World();
    float e = coll ? coll->bounds().extents.x : 0;
    Vector2 out{dropPos.x, dropPos.y};
    if (c.x - hw > dropPos.x - e)
        out.x = c.x - hw + e;
    else if (c.x + hw < dropPos.x + e)
        out.x = c.x + hw - e;
    if (dropPos.y < c.y - hh) out.y = c.y - hh + 0.2f;
    return out;
}

// Clamps against the location instead of the view: with "Left" at -10 and an extent of 1, a drop
// at -9.5 goes to -9. The y of "Right" is the floor, so with -3 there a drop at -4 ends at -3.
Vector2 MyGlobal::Fit_InScene(const Goods* dropGoods, Vector3 dropPos) const {
    float e = 0;
    if (dropGoods && dropGoods->this_Coll) e = dropGoods->this_Coll->bounds().extents.x;
    engine::Transform* left = leftRange ? leftRange->transform() : nullptr;
    engine::Transform* right = rightDownRange ? rightDownRange->transform() : nullptr;
    // A missing bound skips its clamp; without "Right" there is no floor.
    Vector2 out{dropPos.x, dropPos.y};
    if (left && dropPos.x < left->position().x + e)
        out.x = left->position().x + e;
    else if (right && dropPos.x > right->position().x - e)
        out.x = right->position().x - e;
    float floor = right ? right->position().y : -std::numeric_limits<float>::infinity();
    if (!(dropPos.y > floor)) out.y = floor;
    return out;
}

SoundType MyGlobal::SceneMusic(SceneNameType nameType) {
    switch (nameType) {
        case SceneNameType::DesignWand: return SoundType::Dungeon_Bg;
        case SceneNameType::CookFood: return SoundType::DragonDen_Bg;
        case SceneNameType::StartGame: return SoundType::SelectRoom_Bg;
        default: break;
    }
    // Other locations take the sound named after them, so Dungeon gives Dungeon_Bg; a name with no
    // such sound gives none.
    SoundType music;
    if (engine::TryParseEnum(std::string(engine::EnumName(nameType)) + "_Bg", music)) return music;
    return SoundType::none;
}

void MyGlobal::OnLoadSceneDone(SceneNameType nameType) {
    SoundType wanted = SceneMusic(nameType);
    if (AudioManager* audio = AudioManager::Instance()) {
        float volume = audio->musicAudioSource ? audio->musicAudioSource->volume() : 0;
        // The same track is left running if it is audible: going from Dungeon to DesignWand, both
        // on Dungeon_Bg, does not restart it.
        if (volume == 0 || audio->GetNowMusicClipName() != engine::EnumName(wanted)) audio->PlayMusic(wanted, true);
    }

    engine::Transform* root = ActiveScene_Tf();
    engine::Transform* left = root ? root->Find("Left") : nullptr;
    engine::Transform* right = root ? root->Find("Right") : nullptr;
    // A missing bound empties the handle, so the last location's bounds do not linger and
    // MoveCam::PanRange reports false.
    leftRange = left ? left->gameObject() : nullptr;
    rightDownRange = right ? right->gameObject() : nullptr;

    engine::Ref<MyGlobal> self(this);
    // Put off to the end of the frame so that MoveCam's own LoadSceneDone handler has taken the
    // new path first, whichever subscribed earlier; PlaceCamera reads its height from that path.
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDoEndFrame([self, nameType] {
        if (MyGlobal* g = self.Get()) g->PlaceCamera(nameType);
    }));

    DontDestory* root_ = DontDestory::Instance();
    SceneNameType last = root_ ? root_->lastSceneName : SceneNameType::None;
    SaveReadInfo* save = SaveReadInfo::Instance();
    MyDataInfo* data = save ? save->DataInfo() : nullptr;
    // Raising the count from 2 to 3 keeps this branch from running again on the next arrival from
    // SelectRoom.
    if (data && last == SceneNameType::SelectRoom && data->GetInRoom == 2) {
        GetHighPraise::HighPraise();
        data->GetInRoom += 1;
        save->CreateJson();
    }
    if (data && nameType == SceneNameType::SelectRoom && data->PlayCount == 1 && data->isOne == 1)
        if (InAppReview* review = InAppReview::Instance()) review->Review();

    LogVisit(last, nameType);
}

void MyGlobal::PlaceCamera(SceneNameType nameType) {
    engine::Camera* cam = MainCamera();
    if (!cam) {
        engine::LogWarning("MyGlobal: no main camera to place");
        return;
    }
    float x = 0;
    DontDestory* root = DontDestory::Instance();
    // A stored x wins; otherwise the view's left edge is put on "Left", so -10 and a half width of
    // 5 give x = -5. With neither, x is 0.
    if (root && root->sceneCamPos.count(nameType)) {
        x = root->sceneCamPos.at(nameType);
    } else if (engine::GameObject* left = leftRange.Get()) {
        float halfWidth = cam->ScreenToWorldPoint({float(engine::Screen::width() / 2), 0, 0}).x -
                          cam->ScreenToWorldPoint({0, 0, 0}).x;
        x = left->transform()->position().x + halfWidth;
    }
    engine::Transform* camTf = cam->transform();
    Vector3 p = camTf->position();
    // x is set first because GetYPosInLine() reads the camera's current x to find the height.
    camTf->SetPosition({x, p.y, p.z});
    MoveCam* moveCam = MoveCam::Instance();
    float y = moveCam ? moveCam->GetYPosInLine() : p.y;
    camTf->SetPosition({x, y, p.z});
}

namespace {

// The Chinese names the visit analytics use.
const char* VisitName(SceneNameType s) {
    // Locations without a name here give null, and LogVisit then records no exit or timed stay for
    // them.
    switch (s) {
        case SceneNameType::ElvesHole: return "精灵岛";
        case SceneNameType::GroundBase: return "雪国";
        case SceneNameType::Dungeon: return "月宫";
        case SceneNameType::UndergroundLab: return "彩云岛";
        case SceneNameType::Remains: return "流星岛";
        case SceneNameType::DragonDen: return "独角兽";
        default: return nullptr;
    }
}

constexpr const char* kWandEnter = "权杖制作_进入";
constexpr const char* kCookEnter = "点击独角兽做饭的次数";

}  // namespace

void MyGlobal::LogVisit(SceneNameType left, SceneNameType nameType) {
    // The wand workshop and the kitchen belong to the visit of the island they open from.
    if (left == SceneNameType::Dungeon && nameType == SceneNameType::DesignWand) {
        MyFlurry::LogEvent(kWandEnter);
        return;
    }
    if (left == SceneNameType::DragonDen && nameType == SceneNameType::CookFood) {
        MyFlurry::LogEvent(kCookEnter);
        return;
    }
    if (const char* name = VisitName(left)) {
        MyFlurry::LogEvent(std::string(name) + "退出");
        MyFlurry::EndTime(std::string(name) + "时长");
    }

    // Entering the workshop from Dungeon did not end the visit, so coming back does not start one.
    // SelectRoom, Dungeon, DesignWand, Dungeon, SelectRoom thus gives one entry, one workshop
    // event, one exit and one timed stay.
    if (nameType == SceneNameType::Dungeon && left == SceneNameType::DesignWand) return;
    if (nameType == SceneNameType::DragonDen && left == SceneNameType::CookFood) return;
    if (const char* name = VisitName(nameType)) {
        MyFlurry::LogEvent(std::string(name) + "进入");
        MyFlurry::StartTime(std::string(name) + "时长");
    } else if (nameType == SceneNameType::DesignWand) {
        MyFlurry::LogEvent(kWandEnter);
    } else if (nameType == SceneNameType::CookFood) {
        MyFlurry::LogEvent(kCookEnter);
    }
}

// Loads on first use and keeps the template in the caller's slot; if the load gave nothing, the
// next call tries again.
engine::GameObject* MyGlobal::LoadEffect(engine::Ref<engine::GameObject>& slot, const char* path) {
    if (!slot) slot = engine::Resources::Get().LoadTemplate(path);
    return slot.Get();
}

engine::GameObject* MyGlobal::Smoke_Food() { return LoadEffect(smoke_Food, PlayResources::Smoke_Food); }
engine::GameObject* MyGlobal::UISmoke_Effect() { return LoadEffect(uiSmoke_Effect, PlayResources::Smoke_UI); }
engine::GameObject* MyGlobal::ChangeClothes_Effect() { return LoadEffect(changeClothes_Effect, PlayResources::ChangeClothes); }
engine::GameObject* MyGlobal::ShowSpecial_Effect() { return LoadEffect(showSpecial_Effect, PlayResources::ShowSpecial); }
engine::GameObject* MyGlobal::HotSmoke_Effect() { return LoadEffect(hotSmoke_Effect, PlayResources::HotSmoke); }
engine::GameObject* MyGlobal::StarColor_Effect() { return LoadEffect(starColor_Effect, PlayResources::StarColor); }
engine::GameObject* MyGlobal::SmokeChara_Effect() { return LoadEffect(smokeChara_Effect, PlayResources::Smoke_Chara); }
engine::GameObject* MyGlobal::Smoke_HuaZhuang() { return LoadEffect(_smoke_HuaZhuang, PlayResources::Smoke_HuaZhuang); }
engine::GameObject* MyGlobal::UnlockStarEffect() { return LoadEffect(_unlockStar, PlayResources::UnlockStar); }
