#include "engine/asset/Registry.h"
#include "play/MyCollButton.h"
#include "props/Registration.h"
#include "props/TellingTime.h"

void RegisterClockAndWeather() {
    using engine::RegisterComponent;
    RegisterComponent<TellingTime>("TellingTime")
        .Base<MyCollButton>()
        .Field("isFinished", &TellingTime::isFinished)
        .Method("TellTime", &TellingTime::TellTime);
}
