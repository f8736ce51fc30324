// The shared state of the game scene: the location roots and the current
// location, its bounds, the drag depth, the reference camera, the screen
// masks, shared templates, character places per location and the lists of
// locations that hide shared interface parts. Also hosts the start routine
// that raises the run's first LoadSceneDone, and the location-enter handler.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "frame/CallBack.h"
#include "frame/MonoSingleton.h"
#include "frame/SceneNameType.h"
#include "frame/SoundType.h"
#include "play/FoodEnum.h"

class Character;
class CharacterPoint;
class Goods;

class MyGlobal : public MonoSingleton<MyGlobal> {
public:
    // Transforms are held through their objects' handles.
    engine::Ref<engine::GameObject> ondragParent;
    int ondragZPos = -10;
    engine::Ref<engine::GameObject> leftRange;
    engine::Ref<engine::GameObject> rightDownRange;
    engine::Tween camMoveYTween;
    std::shared_ptr<engine::SpriteAtlas> allClothesSpriteAtlas;
    engine::Ref<engine::Camera> referenceCamera;
    engine::Ref<engine::GameObject> floorClothes;
    engine::Ref<engine::Collider> colliderMask;
    engine::Ref<engine::Collider> LoadingMask;
    engine::Ref<engine::Image> darkMask_Img;
    SceneNameType ActiveScene_Enum = SceneNameType::None;
    std::vector<engine::Ref<engine::GameObject>> sceneObj;
    std::map<SceneNameType, engine::Ref<engine::GameObject>> allSceneObj;
    std::map<FoodEnum, engine::Ref<engine::GameObject>> myFood;
    // Read by food merging; nothing adds entries.
    std::map<std::vector<FoodEnum>, FoodEnum> compoundTarget;
    // Memory only; one list per location from waking on.
    std::map<SceneNameType, std::vector<engine::Ref<CharacterPoint>>> characterPoints;
    engine::Ref<engine::GameObject> smoke_Food;
    engine::Ref<engine::GameObject> uiSmoke_Effect;
    engine::Ref<engine::GameObject> changeClothes_Effect;
    engine::Ref<engine::GameObject> showSpecial_Effect;
    engine::Ref<engine::GameObject> hotSmoke_Effect;
    engine::Ref<engine::GameObject> starColor_Effect;
    engine::Ref<engine::GameObject> smokeChara_Effect;
    engine::Ref<engine::GameObject> _smoke_HuaZhuang;
    engine::Ref<engine::GameObject> _unlockStar;
    std::vector<engine::Ref<Character>> _allChara;
    std::vector<SceneNameType> hideBanshiScenes;
    std::vector<SceneNameType> hideLToolBanScenes;
    std::vector<SceneNameType> hideBackBtnScenes;
    std::vector<SceneNameType> unUseDayLightScenes;

    // Runs when the component wakes, before any start routine.
    void Awake() override;
    // Starts the game scene's start routine.
    void Start() override;
    void OnDestroy() override;

    // The root of the current location, or none.
    engine::Transform* ActiveScene_Tf() const;
    // Filled with the scene's active characters when empty.
    const std::vector<engine::Ref<Character>>& AllChara();
    std::shared_ptr<engine::Sprite> GetClothesSpr(const std::string& clothesPieceName) const;
    // Makes sure the character tray exists under the main camera, then calls loadFinished.
    void LoadBanShi(CallBack<> loadFinished);
    // Lowers the camera path while the tray is open (positive) and raises it back.
    void MoveY(bool positive, float duration);
    // A drop point pulled into the visible screen.
    engine::Vector2 Fit_InScreen(const engine::Collider* coll, engine::Vector3 dropPos) const;
    // A drop point pulled into the current location's bounds. A missing
    // "Left" or "Right" skips that clamp; without "Right" the floor is -inf.
    engine::Vector2 Fit_InScene(const Goods* dropGoods, engine::Vector3 dropPos) const;

    // The location-enter handler, on every LoadSceneDone.
    void OnLoadSceneDone(SceneNameType nameType);
    // The music a location asks for: the "_Bg" member or an exception, else none.
    static SoundType SceneMusic(SceneNameType nameType);

    engine::GameObject* Smoke_Food();
    engine::GameObject* UISmoke_Effect();
    engine::GameObject* ChangeClothes_Effect();
    engine::GameObject* ShowSpecial_Effect();
    engine::GameObject* HotSmoke_Effect();
    engine::GameObject* StarColor_Effect();
    engine::GameObject* SmokeChara_Effect();
    engine::GameObject* Smoke_HuaZhuang();
    engine::GameObject* UnlockStarEffect();

private:
    engine::Routine StartRoutine();
    void PlaceCamera(SceneNameType nameType);
    void LogVisit(SceneNameType left, SceneNameType nameType);
    static engine::GameObject* LoadEffect(engine::Ref<engine::GameObject>& slot, const char* path);
};
