// The one way the game reports usage to analytics: plain events by name and
// timed events that send the seconds between a start and an end. Events sent
// before the analytics service reported itself available are dropped.
#pragma once

#include <map>
#include <string>

#include "frame/MonoSingleton.h"

class MyFlurry : public MonoSingleton<MyFlurry> {
public:
    static constexpr const char* kNoTimer = "fireBase 时间 键名不存在";

    // Keeps the analytics object across scene loads and starts the service's
    // readiness check; a check that fails is only logged.
    static void InitFirebase();
    // Sends the event without parameters when the service is ready; else drops it.
    static void LogEvent(const std::string& eventName);
    // Remembers the real time since start-up under the name; a running name keeps its first time.
    static void StartTime(const std::string& eventName);
    // Sends the event with "time" (seconds since its StartTime) when the service
    // is ready, and forgets the timer in any case.
    static void EndTime(const std::string& eventName);

    // The service reported itself available in this run.
    static bool isFirebaseInit();
    // Start times of the running timed events, in real seconds since start-up.
    static const std::map<std::string, float>& timer_Dic();

    // Completes a readiness check whose scripted delay has passed.
    void Update() override;
};
