// The day-and-night switch of one location's scenery: a tap on the sun (or on
// the object's own button) cross-fades the day and night pictures and flips
// the run-wide day flag, which every location applies again on entering.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "frame/SceneNameType.h"

class ChangeWeather : public engine::Component {
public:
    // Parallel lists: the day and the night picture of each part of the scenery.
    std::vector<engine::Ref<engine::SpriteRenderer>> day;
    std::vector<engine::Ref<engine::SpriteRenderer>> night;
    std::vector<engine::Ref<engine::GameObject>> day_Objs;
    std::vector<engine::Ref<engine::GameObject>> night_Objs;
    bool haveSunMoon = true;
    engine::Ref<engine::GameObject> sun_Spr;
    engine::Ref<engine::GameObject> moon_Spr;
    // Carries both pictures and the Sun_Btn.
    engine::Ref<engine::GameObject> sun_Tf;
    engine::Vector3 sunStartPos;
    // True once the whole switch, fades and the sun's journey, has ended.
    bool isFinished = true;

    // Records the sun's place, hooks the tap and the location event, applies the day flag.
    void Awake() override;
    void OnDestroy() override;

    void ChangeDay();
    void InitDay();
    void ChangeSunMoon(bool isSun);
    void ChangeDayNightObj(bool isDay);
    void SunDown(bool isSun);

private:
    void OnLoadSceneDone(SceneNameType);
    void Fade(const engine::Ref<engine::SpriteRenderer>& sr, float alpha);
    // One part of the running switch has ended.
    void PartDone();
    void KillFades();
    void SetSunCollider(bool on);

    int pendingParts_ = 0;
    std::vector<engine::Tween> fades_;
    engine::Tween sunX_, sunY_;
};
