/*
 * Gives the engine's registry four component types, with the fields and methods that are to be
 * known by name. The strings are separate from the C++ members, so renaming a member does not
 * change its registered name. TellingTime and OpenLightOrder also name MyCollButton as their base.
 */
#include "engine/asset/Registry.h"
#include "play/MyCollButton.h"
#include "props/ChangeWeather.h"
#include "props/OpenLightOrder.h"
#include "props/OpenLight_Spine.h"
#include "props/Registration.h"
#include "props/TellingTime.h"

void RegisterClockAndWeather() {
    using engine::RegisterComponent;
    RegisterComponent<TellingTime>("TellingTime")
        .Base<MyCollButton>()
        .Field("isFinished", &TellingTime::isFinished)
        .Method("TellTime", &TellingTime::TellTime);
    RegisterComponent<OpenLightOrder>("OpenLightOrder")
        .Base<MyCollButton>()
        .Field("isLighting", &OpenLightOrder::isLighting)
        .Field("spacing", &OpenLightOrder::spacing)
        .Field("lightObjs", &OpenLightOrder::lightObjs);
    RegisterComponent<OpenLight_Spine>("OpenLight_Spine")
        .Field("toOpenName", &OpenLight_Spine::toOpenName)
        .Field("toCloseName", &OpenLight_Spine::toCloseName)
        .Field("skeletonAni", &OpenLight_Spine::skeletonAni)
        .Field("isOpen", &OpenLight_Spine::isOpen)
        .Method("PlayDBAmin", &OpenLight_Spine::PlayDBAmin);
    // The running state (pendingParts_, fades_ and the sun tweens) is left out, but isFinished is
    // listed. Setting it to false from outside blocks ChangeDay, because only a counted switch
    // sets it back. A sunStartPos given here is overwritten in Awake when haveSunMoon is on and
    // sun_Tf is set.
    RegisterComponent<ChangeWeather>("ChangeWeather")
        .Field("day", &ChangeWeather::day)
        .Field("night", &ChangeWeather::night)
        .Field("day_Objs", &ChangeWeather::day_Objs)
        .Field("night_Objs", &ChangeWeather::night_Objs)
        .Field("haveSunMoon", &ChangeWeather::haveSunMoon)
        .Field("sun_Spr", &ChangeWeather::sun_Spr)
        .Field("moon_Spr", &ChangeWeather::moon_Spr)
        .Field("sun_Tf", &ChangeWeather::sun_Tf)
        .Field("sunStartPos", &ChangeWeather::sunStartPos)
        .Field("isFinished", &ChangeWeather::isFinished)
        .Method("ChangeDay", &ChangeWeather::ChangeDay)
        .Method("InitDay", &ChangeWeather::InitDay)
        .Method("ChangeSunMoon", &ChangeWeather::ChangeSunMoon)
        .Method("ChangeDayNightObj", &ChangeWeather::ChangeDayNightObj)
        .Method("SunDown", &ChangeWeather::SunDown);
}
