// The darkness overlay of the current location: a full-screen black sprite
// whose opacity is the light level. Lamps step it, night adds a share on every
// arrival and takes it out on every departure, and each location's level
// (without the night share) is remembered for the run, never saved.
#pragma once

#include <map>
#include <memory>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "frame/MonoSingleton.h"
#include "frame/SceneNameType.h"

class MyGlobalLight : public MonoSingleton<MyGlobalLight> {
public:
    std::shared_ptr<engine::Sprite> darkSpr;
    float maxDark = 0.75f;
    engine::Ref<engine::SpriteRenderer> darkSR;
    float stepA = 0.05f;
    float dayNightMultiple = 6;
    // The opacity being faded to: the current level, night share included.
    float endFade = 0;
    engine::Tween fadeTwen;
    std::map<SceneNameType, engine::Color> eachSceneLight;

    // Sets up the overlay (off, clear) and subscribes to the location events.
    void Awake() override;
    // Remembers the current location's overlay colour.
    void Start() override;
    void OnDestroy() override;

    // One lamp step of stepA × multiple, kept within 0 and maxDark.
    void ChangeLight(bool addDark, int multiple);
    // The night share in or out; called after the day flag was flipped.
    void ChangeSunLight(bool toNight);
    // Adds the night share without the maxDark limit, then fades there.
    void InitLight(bool toNight);
    void ShowHideDarkImg(bool isShow);

    // The overlay's current opacity; 0 without a renderer.
    float CurrentAlpha() const;

private:
    void OnGetMyData();
    void OnLoadSceneDone(SceneNameType sceneNameType);
    void Step(bool addDark, float amount);
    void FadeToEnd();
    void SetColor(engine::Color c);
};
