/*
 * Runs the title screen from wake-up to the press that leaves it. Awake finds the button picture
 * and hides the interface. StartRoutine passes the privacy and tracking waits one after the other,
 * starts the services and plays the logo, whose end calls PlayStartAnim to show everything and
 * connect the button. OnStartPress then opens the comic or the loading scene.
 */
#include "frame/Start_Anim.h"

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/media/PlayableDirector.h"
#include "frame/AudioManager.h"
#include "frame/DelayToInvoke.h"
#include "frame/FindHelper.h"
#include "frame/SaveReadInfo.h"
#include "play/MyCollButton.h"
#include "play/SceneProperty.h"
#include "services/ATT.h"
#include "services/AdMobInterstitialAds.h"
#include "services/AdMobRewardedAds.h"
#include "services/DezoUser.h"
#include "services/DezoverseAnim.h"
#include "services/HintNewVersion.h"
#include "services/MyFlurry.h"
#include "services/MyVersionChecker.h"
#include "services/PromoIconManager.h"

using namespace engine;

namespace {
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr float kWideAspect = 0.5625f;
}  // namespace

void Start_Anim::Awake() {
    if (MyCollButton* btn = startBtn.Get()) {
        // A found child replaces the picture set in the scene; without one that picture stays.
        if (Transform* img = FindHelper::FindChild(btn->transform(), "StartImg"))
            startSR = img->gameObject()->GetComponent<SpriteRenderer>();
    }
    if (!startSR) LogWarning("Start_Anim: the start button has no \"StartImg\" picture");
    // Hidden in Awake, so that the start routine can bring back element 0 alone.
    for (auto& ui : UIs)
        if (GameObject* g = ui.Get()) g->SetActive(false);
}

void Start_Anim::Start() { StartCoroutine(StartRoutine(), "StartRoutine"); }

Routine Start_Anim::StartRoutine() {
    // The callbacks may outlive this routine; the flags are shared with them.
    auto privacyDone = std::make_shared<bool>(false);
    // The flag is polled once a frame; if the callback runs at once, no frame is waited.
    DezoUser::ShowPrivacyAtFirst([privacyDone] { *privacyDone = true; });
    while (!*privacyDone) co_await NextFrame();

    auto trackingDone = std::make_shared<bool>(false);
    ATT::OnReady([trackingDone] { *trackingDone = true; });
    while (!*trackingDone) co_await NextFrame();

    if (SceneProperty* sp = SceneProperty::Instance()) sp->SetMainCam_Func = [] { return Camera::main(); };

    if (!UIs.empty())
        if (GameObject* first = UIs[0].Get()) first->SetActive(true);
    if (auto* director = GetComponent<PlayableDirector>()) {
        director->Play();
        // A Ref, as the director may be gone when the delayed stop runs.
        Ref<PlayableDirector> dir(director);
        // Stopped again so the title shows its opening pose until the logo ends.
        StartCoroutine(DelayToInvoke::DelayToInvokeDo(
            [dir] {
                if (dir) dir->Stop();
            },
            0.1f));
    }

    DezoverseAnim* logo = DezoverseAnim::Instance();
    // Subscribed before PlayAnim below, so the end of the logo cannot be missed.
    if (logo) logo->onAnimFin.Add(this, &Start_Anim::PlayStartAnim);

    PromoIconManager* promo = PromoIconManager::Instance();
    promo->DoInit();
    promo->AnalyticsListener.Add("MyFlurry.LogEvent", [](std::string name) { MyFlurry::LogEvent(name); });
    MyFlurry::InitFirebase();
    if (auto* ads = AdMobInterstitialAds::Instance()) ads->InitInterstitialAds(2, true);
    if (auto* rewarded = AdMobRewardedAds::Instance()) rewarded->InitRewardAds(2);
    if (logo) {
        logo->PlayAnim();
    } else {
        // Without the logo nothing would ever show the title.
        LogWarning("Start_Anim: no logo video in the title scene; the title shows at once");
        PlayStartAnim();
    }
    // Runs without waiting for the logo to end.
    if (auto* checker = MyVersionChecker::Instance()) checker->CheckVersion();
}

// Reached from the logo's end, or straight from StartRoutine when there is no logo. A repeated
// call asks again for the music and the director; only the button wiring is guarded by wired_.
void Start_Anim::PlayStartAnim() {
    HintNewVersion::HintVersion();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(SoundType::SelectRoom_Bg, true);
    for (auto& ui : UIs)
        if (GameObject* g = ui.Get()) g->SetActive(true);
    if (auto* director = GetComponent<PlayableDirector>()) director->Play();
    if (GameObject* figure = renwu1.Get()) figure->SetActive(true);

    MyCollButton* btn = startBtn.Get();
    if (!btn) {
        LogError("Start_Anim: no start button; the game cannot be entered");
        return;
    }
    // The logo ends once; a second call must not press twice per click.
    if (wired_) return;
    wired_ = true;
    btn->OnMouseDown_.Add(this, &Start_Anim::OnStartDown);
    btn->OnMouseUp_.Add(this, &Start_Anim::OnStartUp);
    btn->OnMouseClick.Add(this, &Start_Anim::OnStartPress);
}

void Start_Anim::OnStartDown() {
    if (SpriteRenderer* sr = startSR.Get()) sr->color = kPressedTint;
}

void Start_Anim::OnStartUp() {
    if (SpriteRenderer* sr = startSR.Get()) sr->color = Color::White();
}

void Start_Anim::OnStartPress() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::enterBtn);
    MyDataInfo* data = SaveReadInfo::Instance()->DataInfo();
    // Stored with the next write only.
    data->PlayCount += 1;
    MyFlurry::LogEvent(kStartEvent);
    // SpineAniPlay::EndAni sets this flag at the end of the comic, so later presses skip it.
    if (data->watchedOPAnim) {
        Engine::Current().LoadScene(kLoadingScene);
    } else if (GameObject* comic = opAnim.Get()) {
        comic->SetActive(true);
    } else {
        LogWarning("Start_Anim: no opening comic; going on to loading");
        Engine::Current().LoadScene(kLoadingScene);
    }
}

// Keeps the visible width at its 16:9 value by enlarging the view height. A 4:3 screen has aspect
// 0.75, and 0.75 / 0.5625 = 1.33, so a size of 5 becomes 6.67. The factor is applied to the
// current size, so each further call enlarges it again.
void Start_Anim::FitScreen() {
    auto* cam = GetComponent<Camera>();
    if (!cam || Screen::width() <= 0) return;
    float aspect = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
    if (aspect > kWideAspect) cam->orthographicSize *= aspect / kWideAspect;
}

Vector2 Start_Anim::GetHalfScreenWH_W() {
    auto* cam = GetComponent<Camera>();
    if (!cam) {
        LogWarning("Start_Anim: GetHalfScreenWH_W needs a camera on the title object");
        return {};
    }
    // Viewport (0.5, 0.5) is the centre and (1, 1) the upper right corner; an unrotated
    // orthographic camera of size 5 on a 16:9 screen gives about (8.89, 5).
    Vector3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 0});
    Vector3 corner = cam->ViewportToWorldPoint({1, 1, 0});
    Vector2 half{corner.x - centre.x, corner.y - centre.y};
    LogInfo("(" + std::to_string(half.x) + ", " + std::to_string(half.y) + ")");
    return half;
}
