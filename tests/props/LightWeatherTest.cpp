/*
 * Taps light switches and the day and night switch, then steps the engine clock and checks what
 * changes at once and what takes time. The lamp tests compare each lamp's active flag with the
 * spacing and read the darkness from the light's endFade. The weather tests follow picture alpha,
 * the sun's position and its collider through a change, with isFinished marking its end. Day or
 * night is the static DontDestory::isDay, which is how a scenery in another location learns of a
 * change made elsewhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonDataAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Sun_Btn.h"
#include "props/ChangeWeather.h"
#include "props/OpenLightOrder.h"
#include "props/OpenLight_Spine.h"
#include "tests/props/ClockWorld.h"

namespace {

constexpr float kTol = 1e-4f;

class LampRowTest : public ClockWorld {
protected:
    engine::Ref<OpenLightOrder> lampSwitch;
    std::vector<engine::Ref<engine::GameObject>> lamps;

    void Build(float spacing) {
        BootWithLight();
        engine::GameObject* o = Prop("LampSwitch");
        o->AddComponent<engine::BoxCollider>();
        for (int i = 0; i < 3; ++i) lamps.emplace_back(Obj("Lamp" + std::to_string(i), Location(SceneNameType::GroundBase)));
        // All lamps begin dark, so any lamp found lit later was lit by the switch itself.
        for (auto& lamp : lamps) lamp->SetActive(false);
        lampSwitch = o->AddComponent<OpenLightOrder>();
        lampSwitch->spacing = spacing;
        lampSwitch->lightObjs = lamps;
        // Switched on last, so the component starts with its lamps and spacing already set.
        o->SetActive(true);
    }
    int Lit() const {
        int n = 0;
        for (const auto& lamp : lamps) n += lamp->activeSelf() ? 1 : 0;
        return n;
    }
};

// The spacing of 0.2 s does not apply to this first lighting: one lamp comes on each frame, and
// taps are refused until the row is done.
TEST_F(LampRowTest, TheRowStartsLitOneLampAFrame) {
    Build(0.2f);
    e.Step(kFrame);
    EXPECT_EQ(Lit(), 1);
    EXPECT_FALSE(lampSwitch->canClick);
    e.Step(kFrame);
    EXPECT_EQ(Lit(), 2);
    e.Step(kFrame);
    e.Step(kFrame);
    EXPECT_EQ(Lit(), 3);
    EXPECT_TRUE(lampSwitch->canClick);
    EXPECT_NEAR(light->endFade, 0.0f, kTol);
}

TEST_F(LampRowTest, ATapDarkensOneLampPerSpacingWithOneLightStepAndWaitsForTheLast) {
    const float spacing = 0.2f;
    Build(spacing);
    // Lets the first lighting finish; before that canClick is false and the tap would be ignored.
    e.StepSeconds(0.1f);
    Click(lampSwitch.Get());
    // The first lamp goes out in the tap's own frame.
    EXPECT_EQ(Lit(), 2);
    EXPECT_FALSE(lampSwitch->isLighting);
    // The whole row counts as one step of 0.05, not one for each of its three lamps, which would
    // give 0.15.
    EXPECT_NEAR(light->endFade, 0.05f, kTol);
    EXPECT_EQ(SoundsPlayed("clickLight").size(), 1u);
    // When each lamp went out, stepping a hundredth of a second.
    std::vector<float> outAt(lamps.size(), 0);
    const float dt = 0.01f;
    float t = 0;
    bool tappedMidway = false;
    while (t < 1.0f) {
        e.Step(dt);
        // Lamp 0 is already out, so the search begins at 1. An entry still at 0 means the lamp has
        // not gone out, and one that never does fails the lower bound below.
        t += dt;
        for (std::size_t i = 1; i < lamps.size(); ++i)
            if (outAt[i] == 0 && !lamps[i]->activeSelf()) outAt[i] = t;
        // With a spacing of 0.2 s, lamp 1 is out by now and lamp 2 is due at 0.4 s, so this tap
        // lands in the middle of the change.
        if (!tappedMidway && t >= 0.3f) {
            tappedMidway = true;
            Click(lampSwitch.Get());
        }
    }
    // Each wait runs from the frame it resumed in, so a lamp may lag a frame per lamp before it.
    for (std::size_t i = 1; i < lamps.size(); ++i) {
        const float at = spacing * static_cast<float>(i);
        // For lamp 2 the window is 0.4 s to 0.42 s: two spacings, plus at most one 0.01 s step for
        // each of its two waits.
        EXPECT_GE(outAt[i], at - 1e-3f) << "lamp " << i;
        EXPECT_LE(outAt[i], at + dt * static_cast<float>(i) + 1e-3f) << "lamp " << i;
    }
    // The tap at 0.3 s came while the row was changing: no flip, no sound, no step.
    EXPECT_FALSE(lampSwitch->isLighting);
    EXPECT_EQ(Lit(), 0);
    EXPECT_NEAR(light->endFade, 0.05f, kTol);
    EXPECT_EQ(SoundsPlayed("clickLight").size(), 1u);
    EXPECT_TRUE(lampSwitch->canClick);
    Click(lampSwitch.Get());
    // Lighting again takes two spacings, 0.4 s, for the last lamp.
    e.StepSeconds(0.5f);
    EXPECT_EQ(Lit(), 3);
    EXPECT_NEAR(light->endFade, 0.0f, kTol);
}

TEST_F(LampRowTest, AnAnimatedLampLoopsItsAnimationAndStepsTheLight) {
    BootWithLight();
    engine::GameObject* o = Prop("SpineLamp");
    o->AddComponent<engine::BoxCollider>();
    // The button is a separate component beside the lamp, so the taps go to it and the lamp has to
    // react to them.
    MyCollButton* button = o->AddComponent<MyCollButton>();
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(engine::SkeletonDataAsset::Create("lamp", {{"open", 0.5f}, {"close", 0.5f}}));
    auto* lamp = o->AddComponent<OpenLight_Spine>();
    lamp->toOpenName = "open";
    lamp->toCloseName = "close";
    o->SetActive(true);
    e.Step(kFrame);
    struct Tap {
        const char* animation;
        float endFade;
        bool isOpen;
    };
    // The lamp starts open, so the first tap closes it and the second undoes the light step. The
    // animation, the flag and endFade are read right after each tap, with no clock step between.
    for (const Tap& tap : {Tap{"close", 0.05f, false}, Tap{"open", 0.0f, true}}) {
        Click(button);
        auto entry = skeleton->state().GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->animationName(), tap.animation);
        EXPECT_TRUE(entry->loop());
        EXPECT_NEAR(light->endFade, tap.endFade, kTol);
        EXPECT_EQ(lamp->isOpen, tap.isOpen);
    }
}

// A scenery of two parts with a sun in the current location, and a den with
// its own pictures and no sun.
class WeatherTest : public ClockWorld {
protected:
    engine::Ref<ChangeWeather> weather;
    engine::Ref<Sun_Btn> sunBtn;
    engine::Ref<engine::GameObject> sun, sunPic, moonPic, snowman, stars;
    std::vector<engine::Ref<engine::SpriteRenderer>> dayPics, nightPics;
    engine::Ref<ChangeWeather> denWeather;
    engine::Ref<engine::SpriteRenderer> denDay, denNight;
    // Where the sun rests between changes; the moon must come back to exactly this point.
    const engine::Vector3 sunStart{6, 3.5f, 0};

    static engine::Ref<engine::SpriteRenderer> Picture(const std::string& name, engine::GameObject* parent) {
        return engine::Ref<engine::SpriteRenderer>(Obj(name, parent)->AddComponent<engine::SpriteRenderer>());
    }
    void Build() {
        BootWithLight();
        engine::GameObject* o = Prop("Weather");
        // Two pairs of pictures, so that a change which faded only the first of each list would be
        // caught.
        for (const char* part : {"Sky", "Hills"}) {
            dayPics.push_back(Picture(std::string(part) + "Day", o));
            nightPics.push_back(Picture(std::string(part) + "Night", o));
        }
        snowman = Obj("Snowman", o);
        stars = Obj("Stars", o);
        sun = Obj("Sun", o);
        sun->transform()->SetLocalPosition(sunStart);
        sun->AddComponent<engine::BoxCollider2D>();
        sunBtn = sun->AddComponent<Sun_Btn>();
        sunPic = Obj("SunPic", sun.Get());
        moonPic = Obj("MoonPic", sun.Get());
        weather = o->AddComponent<ChangeWeather>();
        weather->day = dayPics;
        weather->night = nightPics;
        weather->day_Objs = {snowman};
        weather->night_Objs = {stars};
        weather->sun_Tf = sun;
        weather->sun_Spr = sunPic;
        weather->moon_Spr = moonPic;
        o->SetActive(true);

        // Placed in another location and given no sun, this one can change only through the shared
        // day flag.
        engine::GameObject* den = Obj("DayNight", Location(SceneNameType::DragonDen));
        den->SetActive(false);
        denDay = Picture("Day", den);
        denNight = Picture("Night", den);
        denWeather = den->AddComponent<ChangeWeather>();
        denWeather->haveSunMoon = false;
        denWeather->day = {denDay};
        denWeather->night = {denNight};
        den->SetActive(true);
        e.Step(kFrame);
    }
    void ExpectPictures(float dayAlpha, float nightAlpha, const std::string& when) {
        for (const auto& sr : dayPics) EXPECT_NEAR(sr->color.a, dayAlpha, kTol) << when;
        for (const auto& sr : nightPics) EXPECT_NEAR(sr->color.a, nightAlpha, kTol) << when;
    }
    bool SunColliderOn() { return sun->GetComponent<engine::BoxCollider2D>()->enabled(); }
    // The tap goes straight to the button at the sun's resting point, wherever the sun has moved
    // to, so a refusal comes from the switch and not from a missed hit.
    void TapSun() { Click(sunBtn.Get(), {sunStart.x, sunStart.y}); }
};

TEST_F(WeatherTest, NightFadesInOneSecondWhileTheSunSetsAndComesBackAsTheMoon) {
    Build();
    ExpectPictures(1, 0, "by day");
    EXPECT_TRUE(sunPic->activeSelf());
    EXPECT_FALSE(moonPic->activeSelf());
    EXPECT_TRUE(snowman->activeSelf());
    EXPECT_FALSE(stars->activeSelf());
    // The flag, the day and night objects, the light and the sound change within the tap; only the
    // pictures and the sun need time.
    TapSun();
    EXPECT_FALSE(DontDestory::isDay);
    EXPECT_FALSE(weather->isFinished);
    EXPECT_FALSE(snowman->activeSelf());
    EXPECT_TRUE(stars->activeSelf());
    EXPECT_NEAR(light->endFade, 0.3f, kTol);
    EXPECT_EQ(SoundsPlayed("changeWeather").size(), 1u);
    // Half-way through the one second fade, so the night pictures must be neither hidden nor fully
    // shown. The bounds are wide to leave the easing curve free.
    e.StepSeconds(0.5f);
    for (const auto& sr : nightPics) {
        EXPECT_GT(sr->color.a, 0.1f);
        EXPECT_LT(sr->color.a, 0.99f);
    }
    // Setting: leftwards and down, still the sun.
    EXPECT_LT(sun->transform()->localPosition().x, sunStart.x);
    EXPECT_TRUE(sunPic->activeSelf());
    e.StepSeconds(0.55f);
    ExpectPictures(0, 1, "after 1.05 s");
    // The pictures are done, but the change lasts until the sun's object is back in place, more
    // than a second later.
    EXPECT_FALSE(weather->isFinished);
    // Past the set: the moon rises from the right with the collider off.
    e.StepSeconds(0.2f);
    EXPECT_GT(sun->transform()->localPosition().x, sunStart.x);
    EXPECT_FALSE(sunPic->activeSelf());
    EXPECT_TRUE(moonPic->activeSelf());
    EXPECT_FALSE(SunColliderOn());
    // 2.3 s after the tap in all, by which time the set and the rise are both over.
    e.StepSeconds(1.05f);
    EXPECT_NEAR(sun->transform()->localPosition().x, sunStart.x, kTol);
    EXPECT_NEAR(sun->transform()->localPosition().y, sunStart.y, kTol);
    EXPECT_TRUE(SunColliderOn());
    EXPECT_TRUE(weather->isFinished);
    ExpectPictures(0, 1, "at rest");
}

TEST_F(WeatherTest, TheSwitchTakesNoTapUntilTheSunIsBack) {
    Build();
    TapSun();
    e.StepSeconds(1.1f);
    // The fades are over but the sun is still setting.
    TapSun();
    EXPECT_FALSE(DontDestory::isDay);
    // Again 2.3 s after the first tap, so the switch accepts the next one.
    e.StepSeconds(1.2f);
    TapSun();
    EXPECT_TRUE(DontDestory::isDay);
    // One sound for each accepted tap; the one refused in between played nothing.
    EXPECT_EQ(SoundsPlayed("changeWeather").size(), 2u);
    e.StepSeconds(2.3f);
    ExpectPictures(1, 0, "day again");
    EXPECT_TRUE(sunPic->activeSelf());
    EXPECT_FALSE(moonPic->activeSelf());
    EXPECT_NEAR(light->endFade, 0.0f, kTol);
}

// With no pictures and no sun there is nothing to wait for, so isFinished must be true within the
// tap itself. Were it to wait for a fade to end, the switch would stay locked.
TEST_F(WeatherTest, AButtonWithNothingToFadeTakesTheNextTap) {
    BootWithLight();
    engine::GameObject* o = Prop("Switch");
    o->AddComponent<engine::BoxCollider>();
    MyCollButton* button = o->AddComponent<MyCollButton>();
    engine::GameObject* lanterns = Obj("Lanterns", o);
    ChangeWeather* plain = o->AddComponent<ChangeWeather>();
    plain->haveSunMoon = false;
    plain->day_Objs = {engine::Ref<engine::GameObject>(lanterns)};
    o->SetActive(true);
    e.Step(kFrame);
    Click(button);
    EXPECT_FALSE(DontDestory::isDay);
    EXPECT_TRUE(plain->isFinished);
    EXPECT_FALSE(lanterns->activeSelf());
    e.Step(kFrame);
    Click(button);
    EXPECT_TRUE(DontDestory::isDay);
    EXPECT_TRUE(lanterns->activeSelf());
}

TEST_F(WeatherTest, ALocationEnteredAfterNightfallShowsItsNightPicturesAtOnce) {
    Build();
    // The den was seen by day.
    EnterAndStep(SceneNameType::DragonDen);
    EXPECT_NEAR(denDay->color.a, 1, kTol);
    EXPECT_NEAR(denNight->color.a, 0, kTol);
    EnterAndStep(SceneNameType::GroundBase);
    TapSun();
    // Lets the change finish here while the den is out of sight, its pictures last seen by day.
    e.StepSeconds(2.5f);
    // The alphas are read straight after entering, before the clock steps, so a fade that only
    // begins on entry would still show the day picture.
    Enter(SceneNameType::DragonDen);
    EXPECT_NEAR(denDay->color.a, 0, kTol);
    EXPECT_NEAR(denNight->color.a, 1, kTol);
    // In an ordinary change this would be the middle of the fade, so unchanged alphas show that
    // none was started late.
    e.StepSeconds(0.5f);
    EXPECT_NEAR(denNight->color.a, 1, kTol);
    EXPECT_NEAR(denDay->color.a, 0, kTol);
}

}  // namespace
