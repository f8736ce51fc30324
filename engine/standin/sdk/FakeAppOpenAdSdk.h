// Stand-ins for the app-open ad extension and the application meta-data
// reader. The default client does nothing (the splash completes at once and
// both background queries answer true); the scripted one answers on its
// worker and lets the test fire any of the six callbacks there.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/standin/sdk/SdkWorker.h"

namespace engine {

struct AppOpenAdCallbacks {
    std::function<void()> onSplashComplete;
    std::function<void(const std::string& reason)> onSplashFailed;
    std::function<void()> onOpenAdLoaded;
    std::function<void(const std::string& reason)> onOpenAdFailed;
    std::function<void()> onOpenAdShowed;
    std::function<void()> onOpenAdComplete;
};

enum class AppOpenEvent { SplashComplete, SplashFailed, OpenAdLoaded, OpenAdFailed, OpenAdShowed, OpenAdComplete };
const char* AppOpenEventName(AppOpenEvent event);

// Runs the callback of `event` when it is set.
void RaiseAppOpenEvent(const AppOpenAdCallbacks& callbacks, AppOpenEvent event, const std::string& reason);

class DefaultAppOpenAdClient {
public:
    explicit DefaultAppOpenAdClient(AppOpenAdCallbacks callbacks) : callbacks_(std::move(callbacks)) {}
    void Init() {}
    void InitSplash(const std::string&) {}
    // On the caller's thread, before it returns.
    void ShowSplash(float) { RaiseAppOpenEvent(callbacks_, AppOpenEvent::SplashComplete, {}); }
    void CacheOpenAd(const std::string&, int) {}
    void ShowOpenAd() {}
    bool IsAppBackground() const { return true; }
    void AddTestDevice(const std::string&) {}
    bool IsFromBackground() const { return true; }

private:
    AppOpenAdCallbacks callbacks_;
};

struct AppOpenScript {
    int frames = 1;
    std::string splashFailure{};  // not empty: ShowSplash fails with this reason
    std::string openAdFailure{};  // not empty: CacheOpenAd fails with this reason
    bool background = false;
    bool fromBackground = false;
};

class FakeAppOpenAdSdk {
public:
    explicit FakeAppOpenAdSdk(Engine& engine);
    ~FakeAppOpenAdSdk();

    // The callbacks stand for the client's proxy; a later Init replaces them.
    void Init(AppOpenAdCallbacks callbacks);
    void InitSplash(const std::string& adId);
    // Completes or fails after the scripted frames.
    void ShowSplash(float timeoutSeconds);
    // Loads or fails after the scripted frames.
    void CacheOpenAd(const std::string& adId, int count);
    // With a cached ad: showed after the scripted frames; the test fires complete.
    void ShowOpenAd();
    bool IsAppBackground() const;
    void AddTestDevice(const std::string& device);
    bool IsFromBackground() const;

    void Script(AppOpenScript script);
    AppOpenScript ScriptOf() const;
    // Fires one callback on the worker; returns once it ran.
    void Fire(AppOpenEvent event, const std::string& reason = {});
    std::thread::id workerId() const { return worker_.workerId(); }

private:
    void Raise(AppOpenEvent event, const std::string& reason);

    mutable std::mutex mutex_;
    AppOpenAdCallbacks callbacks_;
    AppOpenScript script_;
    int cached_ = 0;
    mutable SdkWorker worker_;  // const queries still write their trace line
};

// The application meta-data: a dictionary the test fills. Main thread only.
class FakeMetaData {
public:
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }
    // Empty for a missing key.
    std::string Get(const std::string& key) const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine
