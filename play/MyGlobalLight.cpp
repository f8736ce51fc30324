/*
 * Drives the opacity of one black sprite as the light level of the current location. Lamp and sun
 * changes first move endFade and then start a fade to it, so a step that arrives during a fade
 * builds on the target and not on the half-faded colour. On departure the colour, less the night
 * share, is stored under the location's key; on arrival it is put back and the night share is
 * added again. Awake has to run first, since it finds the renderer the rest works on.
 */
#include "play/MyGlobalLight.h"

#include <algorithm>

#include "engine/tween/Shortcuts.h"
#include "frame/DontDestory.h"
#include "frame/MyEvent.h"
#include "play/MyGlobal.h"

namespace {
constexpr float kFadeTime = 0.2f;
constexpr int kOverlayOrder = 20;
// Big enough for the overlay to cover any view.
constexpr float kCoverScale = 10000;
}  // namespace

void MyGlobalLight::Awake() {
    transform()->SetLocalScale({kCoverScale, kCoverScale, 1});
    engine::SpriteRenderer* sr = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = gameObject()->AddComponent<engine::SpriteRenderer>();
    darkSR = sr;
    sr->SetSprite(darkSpr);
    sr->color = engine::Color(0, 0, 0, 0);
    sr->sortingOrder = kOverlayOrder;
    endFade = 0;
    // LoadSceneDone turns it on for locations outside unUseDayLightScenes.
    sr->SetEnabled(false);
    if (MyEvent* hub = MyEvent::Instance()) {
        hub->GetMyData.Add(this, &MyGlobalLight::OnGetMyData);
        hub->LoadSceneDone.Add(this, &MyGlobalLight::OnLoadSceneDone);
    }
}

void MyGlobalLight::Start() {
    // The sprite may have been set by the scene after waking.
    if (engine::SpriteRenderer* sr = darkSR.Get(); sr && !sr->sprite()) sr->SetSprite(darkSpr);
    if (MyGlobal* g = MyGlobal::LiveInstance()) eachSceneLight[g->ActiveScene_Enum] = darkSR ? darkSR->color : engine::Color(0, 0, 0, 0);
}

void MyGlobalLight::OnDestroy() {
    fadeTwen.Kill();
    MonoSingleton<MyGlobalLight>::OnDestroy();
}

float MyGlobalLight::CurrentAlpha() const {
    const engine::SpriteRenderer* sr = darkSR.Get();
    return sr ? sr->color.a : 0.0f;
}

void MyGlobalLight::SetColor(engine::Color c) {
    if (engine::SpriteRenderer* sr = darkSR.Get()) sr->color = c;
}

void MyGlobalLight::Step(bool addDark, float amount) {
    // Only the side being moved towards is limited: with maxDark 0.75, 0.72 plus 0.05 stops at
    // 0.75, and 0.03 less 0.05 stops at 0.
    endFade = addDark ? std::min(endFade + amount, maxDark) : std::max(endFade - amount, 0.0f);
    FadeToEnd();
}

void MyGlobalLight::FadeToEnd() {
    // The old fade goes first, or two fades would write the same colour.
    fadeTwen.Kill();
    engine::Ref<engine::SpriteRenderer> sr = darkSR;
    if (!sr) {
        engine::LogWarning("MyGlobalLight: no overlay renderer; the level is kept but not shown");
        return;
    }
    fadeTwen = engine::tween::Alpha(
        [sr] { return sr ? sr->color : engine::Color(0, 0, 0, 0); },
        [sr](engine::Color c) {
            if (engine::SpriteRenderer* r = sr.Get()) r->color = c;
        },
        endFade, kFadeTime, engine::Ref<engine::GameObject>(gameObject()));
}

void MyGlobalLight::ChangeLight(bool addDark, int multiple) { Step(addDark, stepA * static_cast<float>(multiple)); }

void MyGlobalLight::ChangeSunLight(bool toNight) { Step(toNight, stepA * dayNightMultiple); }

void MyGlobalLight::InitLight(bool toNight) {
    if (toNight) endFade += stepA * dayNightMultiple;
    FadeToEnd();
}

void MyGlobalLight::ShowHideDarkImg(bool isShow) {
    if (engine::SpriteRenderer* sr = darkSR.Get()) sr->SetEnabled(isShow);
}

void MyGlobalLight::OnGetMyData() {
    MyGlobal* g = MyGlobal::LiveInstance();
    if (!g) return;
    // At night 0.4 less the share of 0.05 × 6 = 0.3 leaves 0.1, so the share is not stored and
    // then added a second time on the next visit.
    if (!DontDestory::isDay) SetColor(engine::Color(0, 0, 0, CurrentAlpha() - stepA * dayNightMultiple));
    eachSceneLight[g->ActiveScene_Enum] = darkSR ? darkSR->color : engine::Color(0, 0, 0, 0);
}

void MyGlobalLight::OnLoadSceneDone(SceneNameType sceneNameType) {
    MyGlobal* g = MyGlobal::LiveInstance();
    const bool hidden = g && std::find(g->unUseDayLightScenes.begin(), g->unUseDayLightScenes.end(), sceneNameType) !=
                                 g->unUseDayLightScenes.end();
    ShowHideDarkImg(!hidden);
    auto it = eachSceneLight.find(sceneNameType);
    const engine::Color c = it != eachSceneLight.end() ? it->second : engine::Color(0, 0, 0, 0);
    SetColor(c);
    // endFade restarts from the stored level before InitLight adds to it: a stored 0.1 fades to
    // 0.4 at night and stays at 0.1 by day.
    endFade = c.a;
    InitLight(!DontDestory::isDay);
}
