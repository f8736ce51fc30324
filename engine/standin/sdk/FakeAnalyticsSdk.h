// Stand-in for the analytics SDK: a dependency check answered on the worker
// after the scripted number of frames, and every logged event kept in order.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/standin/sdk/SdkWorker.h"

namespace engine {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);
// False for an unknown name.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& out);

struct AnalyticsScript {
    DependencyStatus status = DependencyStatus::Available;
    int frames = 1;
};

struct AnalyticsEvent {
    std::string name;
    std::optional<std::pair<std::string, double>> parameter;
    bool operator==(const AnalyticsEvent&) const = default;
};

class FakeAnalyticsSdk {
public:
    explicit FakeAnalyticsSdk(Engine& engine);
    ~FakeAnalyticsSdk();

    // SDK calls; logEvent may come from any thread.
    void checkDependencies(std::function<void(DependencyStatus)> cont);
    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const std::string& parameter, double value);

    // Test API.
    void Script(AnalyticsScript script);
    AnalyticsScript ScriptOf() const;
    std::vector<AnalyticsEvent> Events() const;
    std::thread::id workerId() const { return worker_.workerId(); }

private:
    mutable std::mutex mutex_;
    AnalyticsScript script_;
    std::vector<AnalyticsEvent> events_;
    SdkWorker worker_;
};

}  // namespace engine
