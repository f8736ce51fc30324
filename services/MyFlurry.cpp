/*
 * Sends named and timed events to the trace once a simulated readiness check has succeeded. The
 * state lives in a service of the running engine, so the static methods share it, and calling one
 * without an engine logs an error and sends nothing. InitFirebase starts the check; Poll completes
 * it from Update or from a call that needs the answer, whichever comes first.
 */
#include "services/MyFlurry.h"

#include <algorithm>

#include "services/StandIns.h"

namespace {

// What the analytics facade knows, for one run.
struct AnalyticsRun : engine::Service {
    explicit AnalyticsRun(engine::Engine&) {}
    bool isFirebaseInit = false;
    bool checking = false;
    bool willBeAvailable = false;
    float reportAt = 0;
    std::map<std::string, float> timer_Dic;
};

AnalyticsRun* Run(const char* caller) {
    if (!engine::Engine::HasCurrent()) {
        engine::LogError(std::string("MyFlurry.") + caller + ": no engine is running");
        return nullptr;
    }
    return &engine::Engine::Current().GetService<AnalyticsRun>();
}

// Clears `checking` first, so one check reports once. Success sets the ready flag, and a later
// failed check does not clear it.
void Report(AnalyticsRun& run) {
    run.checking = false;
    const char* status = run.willBeAvailable ? "Available" : "UnavailableOther";
    StandIns::RecordNative("Firebase", "DependencyStatus", {{"status", status}});
    if (run.willBeAvailable) run.isFirebaseInit = true;
    else engine::LogError(std::string("Could not resolve all Firebase dependencies: ") + status);
}

// The check's answer is due once its scripted delay of real time has passed.
void Poll(AnalyticsRun& run) {
    // The small tolerance keeps float rounding from putting the report off to a later frame. A
    // check started at 2 s with a delay of 0.5 s is due at 2.5 s: an event at 2.4 s is dropped,
    // while one at 2.5 s completes the check first and is sent if it succeeds.
    if (run.checking && engine::Time::realtimeSinceStartup() + 1e-5f >= run.reportAt) Report(run);
}

void Send(const std::string& name, nlohmann::ordered_json params) {
    engine::TraceRecord r = engine::TraceRecord::object();
    r["name"] = name;
    r["params"] = std::move(params);
    engine::Trace::Get().Emit("analytics", std::move(r));
}

}  // namespace

void MyFlurry::InitFirebase() {
    AnalyticsRun* run = Run("InitFirebase");
    if (!run) return;
    if (MyFlurry* self = Instance()) engine::object::DontDestroyOnLoad(self->gameObject());
    const StandInScript& script = StandIns::Get().script;
    StandIns::RecordNative("Firebase", "CheckAndFixDependenciesAsync");
    run->checking = true;
    run->willBeAvailable = script.analyticsReady;
    run->reportAt = engine::Time::realtimeSinceStartup() + std::max(0.0f, script.analyticsReadyDelay);
    // Without a delay the answer is in before this returns, so the caller's next event is not lost
    // to the wait.
    if (script.analyticsReadyDelay <= 0) Report(*run);
}

void MyFlurry::LogEvent(const std::string& eventName) {
    AnalyticsRun* run = Run("LogEvent");
    if (!run) return;
    Poll(*run);
    if (!run->isFirebaseInit) return;
    Send(eventName, nlohmann::ordered_json::object());
}

void MyFlurry::StartTime(const std::string& eventName) {
    AnalyticsRun* run = Run("StartTime");
    if (!run) return;
    run->timer_Dic.try_emplace(eventName, engine::Time::realtimeSinceStartup());
}

void MyFlurry::EndTime(const std::string& eventName) {
    AnalyticsRun* run = Run("EndTime");
    if (!run) return;
    auto it = run->timer_Dic.find(eventName);
    if (it == run->timer_Dic.end()) {
        engine::LogError(kNoTimer);
        return;
    }
    // Read before the erase, which invalidates the iterator.
    float seconds = engine::Time::realtimeSinceStartup() - it->second;
    run->timer_Dic.erase(it);
    Poll(*run);
    if (run->isFirebaseInit) Send(eventName, {{"time", engine::TraceFloat(seconds)}});
}

bool MyFlurry::isFirebaseInit() {
    AnalyticsRun* run = Run("isFirebaseInit");
    if (!run) return false;
    Poll(*run);
    return run->isFirebaseInit;
}

const std::map<std::string, float>& MyFlurry::timer_Dic() {
    // Gives the returned reference a map that outlives the call when there is no engine.
    static const std::map<std::string, float> none;
    AnalyticsRun* run = Run("timer_Dic");
    return run ? run->timer_Dic : none;
}

void MyFlurry::Update() {
    if (AnalyticsRun* run = engine::Engine::Current().FindService<AnalyticsRun>()) Poll(*run);
}
