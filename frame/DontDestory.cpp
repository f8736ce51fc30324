/*
 * Runs location switches and the services shared by the whole game. Locations are objects in
 * MyGlobal's allSceneObj, so a switch toggles roots and loads no engine scene. LoadSceneFakeAsync
 * records where the switch comes from and leads to, schedules GetMyData, sets the camera size and
 * shows the loading object, on the way back only after the ad call. FlushGetMyData and then
 * EnableScene complete the switch. Links pass through LinkRefusal in OpenLink, and links built
 * from a package id are checked by MarketDetailsLink first.
 */
#include "frame/DontDestory.h"

#include <algorithm>
#include <regex>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/data/AppInfo.h"
#include "engine/data/UrlGate.h"
#include "engine/ui/EventSystem.h"
#include "frame/AudioManager.h"
#include "frame/DelayToInvoke.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/MyGlobal.h"
#include "play/SceneProperty.h"
#include "services/AdMobInterstitialAds.h"

namespace {

// Longer links are not links the game makes.
constexpr std::size_t kMaxLinkLength = 2048;

std::string SceneName(SceneNameType type) { return std::string(engine::EnumName(type)); }

// Only `text` is lowered, so `prefix` must be given in lower case: "HTTPS:" matches "https:", but
// a prefix with a capital would match nothing.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

void PlayOneOf(std::initializer_list<SoundType> sounds) {
    // The pick is used as an offset into the list, so this relies on Range leaving out its upper
    // bound.
    int pick = engine::Random::Range(0, static_cast<int>(sounds.size()));
    AudioManager::Instance()->PlaySound(*(sounds.begin() + pick));
}

}  // namespace

void DontDestory::Start() { engine::Engine::Current().DontDestroyOnLoad(gameObject()); }

void DontDestory::LoadSceneFakeAsync(SceneNameType next, bool inOrOut) {
    // Going back without a named target reads the top of the stack further down, and back() on an
    // empty vector is undefined, so this case leaves before any state changes.
    if (!inOrOut && next == SceneNameType::None && sceneNameLayer.empty()) {
        engine::LogInfo("LoadSceneFakeAsync: back stack empty, no switch");
        return;
    }
    MyGlobal* global = MyGlobal::Instance();
    if (!global) return;
    // ActiveScene_Enum still names the location being left; it changes only in EnableScene. The
    // stack push and the saved camera x below rely on that too.
    lastSceneName = global->ActiveScene_Enum;
    isLoadingScene = true;
    if (engine::Collider* mask = global->LoadingMask.Get()) mask->gameObject()->SetActive(true);

    if (inOrOut) {
        nextSceneName = next;
        sceneNameLayer.push_back(global->ActiveScene_Enum);
        engine::LogError("PushSelectRoom   " + SceneName(next));
    } else if (next != SceneNameType::None) {
        // A named return drops the top entry without comparing it with `next`, and an empty stack
        // is accepted here.
        if (!sceneNameLayer.empty()) sceneNameLayer.pop_back();
        nextSceneName = next;
    } else {
        // With a stack of [A, B] this goes to B and leaves [A].
        nextSceneName = sceneNameLayer.back();
        sceneNameLayer.pop_back();
    }

    engine::Camera* cam = SceneProperty::Instance()->MainCam();
    if (cam) sceneCamPos[global->ActiveScene_Enum] = cam->transform()->position().x;

    // The handle is kept so that FlushGetMyData can cancel this call and raise the event early.
    getMyDataCall_ = StartCoroutine(DelayToInvoke::DelayToInvokeDo(
        [] {
            if (MyEvent* hub = MyEvent::Instance()) hub->_GetMyData();
        },
        kGetMyDataDelay));

    if (inOrOut && next == SceneNameType::CookFood) {
        SaveReadInfo::Instance()->DataInfo()->isOne += 1;  // stored with the next write
        ShowLoading();
        // Size grows with the screen's height in pixels: 1080 gives 5.4, 1200 gives 6.0, and 1440
        // would give 7.2 but is clamped to 6.5.
        float size = static_cast<float>(engine::Screen::height()) / kReferenceScreenHeight * kDefaultOrthographicSize;
        SetOrthographicSize(std::clamp(size, kDefaultOrthographicSize, kKitchenMaxOrthographicSize));
    } else if (inOrOut) {
        SetOrthographicSize(kDefaultOrthographicSize);
        ShowLoading();
    } else {
        SetOrthographicSize(kDefaultOrthographicSize);
        // The ad callback may run after this object is gone, so it holds a Ref and tests it
        // instead of capturing `this`.
        engine::Ref<DontDestory> self(this);
        AdMobInterstitialAds::Instance()->ShowAds([self] {
            if (DontDestory* root = self.Get()) root->ShowLoading();
        });
    }
}

void DontDestory::SetOrthographicSize(float size) {
    if (engine::Camera* cam = SceneProperty::Instance()->MainCam()) cam->orthographicSize = size;
}

void DontDestory::ShowLoading() {
    MyGlobal* global = MyGlobal::Instance();
    auto it = global->allSceneObj.find(SceneNameType::Loading);
    // A missing key and a dead object reference both count as not shown.
    const bool shown = it != global->allSceneObj.end() && it->second;
    if (shown) it->second->SetActive(true);
    else engine::LogWarning("ShowLoading: the game scene has no \"Loading\" object");
    // Raised after the loading object is active, and also when there is none, so listeners hear of
    // the switch in both cases.
    MyEvent::Instance()->_StartLoadingScene();
    // No loading routine will end this switch.
    if (!shown) isLoadingScene = false;
}

void DontDestory::FlushGetMyData() {
    if (!GetMyDataPending()) return;
    // The call is stopped and its handle cleared before the event is raised, so a listener that
    // comes back here finds nothing pending and the event is not raised twice.
    StopCoroutine(getMyDataCall_);
    getMyDataCall_ = {};
    MyEvent::Instance()->_GetMyData();
}

bool DontDestory::GetMyDataPending() const { return getMyDataCall_.IsRunning(); }

void DontDestory::DisableAllScene() {
    MyGlobal* global = MyGlobal::Instance();
    for (auto& [type, root] : global->allSceneObj) {
        // Roots that are already off are skipped, so the trace gets an "off" entry only for a real
        // change.
        if (type == SceneNameType::Loading || !root || !root->activeSelf()) continue;
        root->SetActive(false);
        engine::Trace::Get().Emit("location", {{"op", "off"}, {"name", SceneName(type)}});
    }
}

void DontDestory::EnableScene(SceneNameType sceneName) {
    DisableAllScene();
    MyGlobal* global = MyGlobal::Instance();
    // Set before the root is switched on, so code that runs on activation already reads the new
    // location.
    global->ActiveScene_Enum = sceneName;
    auto it = global->allSceneObj.find(sceneName);
    if (it == global->allSceneObj.end() || !it->second) {
        // The other roots are off and ActiveScene_Enum has changed by now; neither is undone when
        // the object is missing.
        engine::LogError("EnableScene: no location object for " + SceneName(sceneName));
        return;
    }
    it->second->SetActive(true);
    engine::Trace::Get().Emit("location", {{"op", "on"}, {"name", SceneName(sceneName)}});
}

bool DontDestory::IsPointerHitUI(engine::Vector2 screenPosition) {
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screenPosition)) {
        const engine::GameObject* obj = hit.object();
        // One hit without the marker is enough, even when ignored objects are hit at the same
        // point.
        if (obj && obj->name().find("IgnoreUI") == std::string::npos) return true;
    }
    return false;
}

bool DontDestory::IsPointerHitUI(engine::Vector2 screenPosition, std::vector<engine::RaycastResult>& hits) {
    hits = engine::EventSystem::RaycastAll(screenPosition);
    return !hits.empty();
}

void DontDestory::PlayClickSound() {
    PlayOneOf({SoundType::click1, SoundType::click2, SoundType::click3, SoundType::click4});
}

void DontDestory::PlayClickBingSound() { PlayOneOf({SoundType::bing1, SoundType::bing2, SoundType::bing3}); }

void DontDestory::PlayClickCydSound() {
    PlayOneOf({SoundType::cydClick1, SoundType::cydClick2, SoundType::cydClick3});
}

std::string DontDestory::MyLanguage() {
    // A separate flag marks the read, so an empty language string is kept as well and not asked
    // for again.
    if (!languageRead_) {
        languageCache_ = engine::AppInfo::Get().systemLanguage;
        languageRead_ = true;
    }
    return languageCache_;
}

bool DontDestory::Iszh() {
    if (iszhCache_ < 0) {
        const std::string language = MyLanguage();
        bool zh = language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
        iszhCache_ = zh ? 1 : 0;
    }
    return iszhCache_ == 1;
}

void DontDestory::ResetIszhCache() {
    // Iszh derives its answer from MyLanguage, so both caches are dropped together; clearing only
    // this one would work the old language out again.
    iszhCache_ = -1;
    languageRead_ = false;
    languageCache_.clear();
}

float DontDestory::HalfScreenWidth_World() { return SceneProperty::Instance()->HalfScreenWidth_World(); }

namespace {

// Returns the reason for refusing a link, or null when it passes, so that LinkAllowed and OpenLink
// share one set of rules. The reasons are string literals, so the pointer stays valid after the
// call.
const char* LinkRefusal(const std::string& url) {
    if (url.empty()) return "empty link";
    if (url.size() > kMaxLinkLength) return "link too long";
    if (std::any_of(url.begin(), url.end(), [](char ch) {
            // Made unsigned so that bytes above 0x7F compare by value whether or not char is
            // signed on the platform.
            auto c = static_cast<unsigned char>(ch);
            return c <= 0x20 || c >= 0x7F || c == '\\';
        }))
        return "space, control, backslash or non-ASCII character";
    // The colon belongs to each prefix, so a longer scheme that merely begins with "http" does not
    // match.
    if (!StartsWithNoCase(url, "market:") && !StartsWithNoCase(url, "https:") && !StartsWithNoCase(url, "http:"))
        return "scheme not allowed";
    if (!engine::MarketLinkProblem(url).empty()) return "store link with a repeated or bad package id";
    return nullptr;
}

}  // namespace

bool DontDestory::LinkAllowed(const std::string& url) { return LinkRefusal(url) == nullptr; }

bool DontDestory::OpenLink(const std::string& url) {
    if (const char* refusal = LinkRefusal(url)) {
        engine::LogWarning(std::string("OpenLink dropped (") + refusal + "): " + url.substr(0, 256));
        return false;
    }
    return engine::OpenURL(url);
}

bool DontDestory::IsValidPackageId(const std::string& package) {
    // Needs a leading letter and at least one dot: "com.example" passes, while "example" and
    // "1com.example" do not. Being static, the pattern is compiled once.
    static const std::regex pattern("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z0-9_]+)+$");
    // The length is tested first, so the regex never runs on a long text.
    return package.size() <= 255 && std::regex_match(package, pattern);
}

std::string DontDestory::MarketDetailsLink(const std::string& package) {
    if (!IsValidPackageId(package)) {
        engine::LogWarning("MarketDetailsLink: not a package id: " + package.substr(0, 256));
        return {};
    }
    return kMarketDetails + package;
}

void DontDestory::OpenMarket_Link(const std::string& url) { OpenLink(url); }

void DontDestory::OpenMarket_BkgName(const std::string& package) {
    std::string link = MarketDetailsLink(package);
    // An empty link means the id was refused and already logged, so OpenLink is not asked to log
    // it again.
    if (!link.empty()) OpenLink(link);
}

// appID must have the form of a package id, since it goes through MarketDetailsLink; a plain
// number opens nothing.
void DontDestory::OpenHuaweiMarket(const std::string& appID) { RateToOther(appID, kHuaweiMarket); }

void DontDestory::RateToOther(const std::string& appPkg, const std::string& marketPkg) {
    // This path does not go through OpenLink; the package id check in MarketDetailsLink decides
    // whether the store intent is sent.
    std::string link = MarketDetailsLink(appPkg);
    if (link.empty()) return;
    engine::OpenStoreIntent(link, marketPkg);
}

std::shared_ptr<engine::Sprite> DontDestory::Texture2D2Sprite(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) {
        engine::LogWarning("Texture2D2Sprite: no texture");
        return nullptr;
    }
    return engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f});
}
