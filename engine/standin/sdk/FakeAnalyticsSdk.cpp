/*
 * Answers dependency checks from a script and collects logged events. Calls are recorded through
 * the worker, which also delivers the check's answer, while one mutex guards the script and the
 * event list and is released before recording.
 */
#include "engine/standin/sdk/FakeAnalyticsSdk.h"

#include <utility>

#include "engine/standin/sdk/SdkNames.h"

namespace engine {

namespace {

// One table serves both directions, status to name and name to status, so a new status needs a
// single row here.
constexpr std::pair<DependencyStatus, const char*> kStatusNames[] = {
    {DependencyStatus::Available, "available"},
    {DependencyStatus::UnavailableDisabled, "unavailableDisabled"},
    {DependencyStatus::UnavailableMissing, "unavailableMissing"},
    {DependencyStatus::UnavailableUpdateRequired, "unavailableUpdateRequired"},
    {DependencyStatus::UnavailableOther, "unavailableOther"},
};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) { return sdknames::NameOf(kStatusNames, status); }

bool ParseDependencyStatus(const std::string& name, DependencyStatus& out) { return sdknames::Parse(kStatusNames, name, out); }

FakeAnalyticsSdk::FakeAnalyticsSdk(Engine& engine) : worker_(engine, "AnalyticsSdk") {}

FakeAnalyticsSdk::~FakeAnalyticsSdk() { worker_.Stop(); }

void FakeAnalyticsSdk::checkDependencies(std::function<void(DependencyStatus)> cont) {
    // The answer is fixed at the call: a Script change while it is pending affects only later
    // checks.
    AnalyticsScript s = ScriptOf();
    worker_.RecordCall("checkDependencies");
    worker_.Schedule(s.frames, [this, cont = std::move(cont), status = s.status] {
        worker_.RecordEvent("dependencyStatus", {{"status", DependencyStatusName(status)}});
        if (cont) cont(status);
    });
}

void FakeAnalyticsSdk::logEvent(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // No parameter is stored as nullopt, so this event compares unequal to one of the same
        // name with a value of 0.
        events_.push_back({name, std::nullopt});
    }
    worker_.RecordCall("logEvent", {{"name", name}});
}

void FakeAnalyticsSdk::logEvent(const std::string& name, const std::string& parameter, double value) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back({name, std::make_pair(parameter, value)});
    }
    worker_.RecordCall("logEvent", {{"name", name}, {parameter, value}});
}

void FakeAnalyticsSdk::Script(AnalyticsScript script) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = script;
}

AnalyticsScript FakeAnalyticsSdk::ScriptOf() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return script_;
}

// Returns a copy, which later logEvent calls do not change.
std::vector<AnalyticsEvent> FakeAnalyticsSdk::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

}  // namespace engine
