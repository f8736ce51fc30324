// The persistent root of the game: starts location switches and keeps the
// back stack and each location's camera x, and offers the run-wide services
// (UI hit tests, click sounds, store links, system language, the day flag and
// the registries of body-part containers and food colliders).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerEvents.h"
#include "frame/MonoSingleton.h"
#include "frame/SceneNameType.h"
#include "play/FoodEnum.h"
#include "play/_MyTitleEnum.h"

class CharaVessel;

class DontDestory : public MonoSingleton<DontDestory> {
public:
    // Seconds from the start of a switch to GetMyData.
    static constexpr float kGetMyDataDelay = 1.5f;
    static constexpr float kDefaultOrthographicSize = 5.4f;
    static constexpr float kKitchenMaxOrthographicSize = 6.5f;
    static constexpr float kReferenceScreenHeight = 1080.0f;
    static constexpr const char* kMarketDetails = "market://details?id=";
    static constexpr const char* kHuaweiMarket = "com.huawei.appmarket";

    SceneNameType lastSceneName = SceneNameType::None;
    SceneNameType nextSceneName = SceneNameType::None;
    // The back stack, most recent last.
    std::vector<SceneNameType> sceneNameLayer;
    // The camera x of each location when it was last left.
    std::map<SceneNameType, float> sceneCamPos;
    // A switch is under way: set when one starts, cleared when its loading
    // routine ends (or at once when there is no loading screen to run it).
    bool isLoadingScene = false;
    static inline bool isDay = true;
    // Weak handles: a pooled holder destroyed by the sweep leaves a dead entry
    // that every reader skips (LiveEntries) instead of a freed pointer.
    static inline std::map<_MyTitleEnum, std::vector<engine::Ref<CharaVessel>>> AllCharaVesselDic;
    static inline std::map<FoodEnum, std::vector<engine::Ref<engine::Collider>>> AllFoodTitleColl;

    // Marks the object to survive scene loads.
    void Start() override;

    // Starts a switch; inOrOut true enters (pushes the current location),
    // false goes back (None = to the location on top of the stack).
    void LoadSceneFakeAsync(SceneNameType nextSceneName, bool inOrOut);
    // Switches every location root off except "Loading", makes `sceneName`
    // current and switches its root on.
    void EnableScene(SceneNameType sceneName);
    void DisableAllScene();
    // Shows the loading screen and raises startLoadingScene.
    void ShowLoading();
    // Raises the switch's GetMyData now when its 1.5 s call is still pending
    // and cancels that call; the loading routine calls it before EnableScene
    // so characters are always collected from the location being left.
    void FlushGetMyData();
    bool GetMyDataPending() const;

    // Any interface hit at the screen point, ignoring objects whose name holds "IgnoreUI".
    static bool IsPointerHitUI(engine::Vector2 screenPosition);
    // Every interface hit at the point, unfiltered.
    static bool IsPointerHitUI(engine::Vector2 screenPosition, std::vector<engine::RaycastResult>& hits);

    void PlayClickSound();
    void PlayClickBingSound();
    void PlayClickCydSound();

    static std::string MyLanguage();
    // True for a Chinese system language ("Chinese", "ChineseSimplified",
    // "ChineseTraditional"). Read on the first call of a run and kept, so
    // texts, voices and pictures never switch language halfway.
    static bool Iszh();
    // Forgets the kept language; the next read asks AppInfo again (tests).
    static void ResetIszhCache();

    float HalfScreenWidth_World();

    // The one gate for links handed to the system: only whole market:,
    // https: and http: links pass (queries included); anything else is
    // logged and dropped. Returns whether the link was handed on.
    static bool OpenLink(const std::string& url);
    // The gate's verdict alone, without logging or opening.
    static bool LinkAllowed(const std::string& url);
    // "market://details?id=" + package for a well-formed package id, else ""
    // (and a log line): an empty link opens nothing.
    static std::string MarketDetailsLink(const std::string& package);
    static bool IsValidPackageId(const std::string& package);

    static void OpenMarket_Link(const std::string& url);
    static void OpenMarket_BkgName(const std::string& package);
    static void OpenHuaweiMarket(const std::string& appID);

    // A sprite covering the whole texture, pivot at its centre.
    static std::shared_ptr<engine::Sprite> Texture2D2Sprite(const std::shared_ptr<engine::Texture2D>& texture);

    // Live entries of a registry list; dead handles are dropped from it.
    template <class T>
    static std::vector<T*> LiveEntries(std::vector<engine::Ref<T>>& list) {
        std::vector<T*> out;
        std::erase_if(list, [](const engine::Ref<T>& r) { return r.IsNone(); });
        for (const auto& r : list) out.push_back(r.Get());
        return out;
    }
    // Adds once; a dead or repeated entry is not added again.
    template <class T>
    static void AddEntry(std::vector<engine::Ref<T>>& list, std::type_identity_t<T>* item) {
        if (!item) return;
        for (const auto& r : list)
            if (r.Get() == item) return;
        list.emplace_back(item);
    }
    template <class T>
    static void RemoveEntry(std::vector<engine::Ref<T>>& list, std::type_identity_t<T>* item) {
        std::erase_if(list, [item](const engine::Ref<T>& r) { return r.IsNone() || r.Get() == item; });
    }

private:
    static void RateToOther(const std::string& appPkg, const std::string& marketPkg);
    void SetOrthographicSize(float size);

    engine::Coroutine getMyDataCall_;
    static inline int iszhCache_ = -1;  // -1 unread, else 0 or 1
    static inline bool languageRead_ = false;
    static inline std::string languageCache_;
};
