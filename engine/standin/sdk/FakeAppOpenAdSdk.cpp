/*
 * Turns scripted outcomes and direct Fire calls into app-open ad callbacks. Both go through Raise,
 * which records the event, copies the callbacks and runs the matching one. CacheOpenAd adds to a
 * count of cached ads and ShowOpenAd draws from it. One mutex guards callbacks, script and count,
 * and is not held while a callback runs. The metadata lookup at the end is separate and traces
 * each read itself.
 */
#include "engine/standin/sdk/FakeAppOpenAdSdk.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/standin/sdk/SdkNames.h"

namespace engine {

namespace {

constexpr std::pair<AppOpenEvent, const char*> kEventNames[] = {
    {AppOpenEvent::SplashComplete, "splashComplete"}, {AppOpenEvent::SplashFailed, "splashFailed"},
    {AppOpenEvent::OpenAdLoaded, "openAdLoaded"},     {AppOpenEvent::OpenAdFailed, "openAdFailed"},
    {AppOpenEvent::OpenAdShowed, "openAdShowed"},     {AppOpenEvent::OpenAdComplete, "openAdComplete"},
};

}  // namespace

const char* AppOpenEventName(AppOpenEvent event) { return sdknames::NameOf(kEventNames, event); }

// Runs at most one callback, and an unset one is skipped. The reason reaches only the two failure
// callbacks; for other events it is ignored.
void RaiseAppOpenEvent(const AppOpenAdCallbacks& c, AppOpenEvent event, const std::string& reason) {
    switch (event) {
        case AppOpenEvent::SplashComplete: if (c.onSplashComplete) c.onSplashComplete(); break;
        case AppOpenEvent::SplashFailed: if (c.onSplashFailed) c.onSplashFailed(reason); break;
        case AppOpenEvent::OpenAdLoaded: if (c.onOpenAdLoaded) c.onOpenAdLoaded(); break;
        case AppOpenEvent::OpenAdFailed: if (c.onOpenAdFailed) c.onOpenAdFailed(reason); break;
        case AppOpenEvent::OpenAdShowed: if (c.onOpenAdShowed) c.onOpenAdShowed(); break;
        case AppOpenEvent::OpenAdComplete: if (c.onOpenAdComplete) c.onOpenAdComplete(); break;
    }
}

FakeAppOpenAdSdk::FakeAppOpenAdSdk(Engine& engine) : worker_(engine, "AppOpenAdSdk") {}

FakeAppOpenAdSdk::~FakeAppOpenAdSdk() { worker_.Stop(); }

void FakeAppOpenAdSdk::Raise(AppOpenEvent event, const std::string& reason) {
    nlohmann::ordered_json args = nlohmann::ordered_json::object();
    // Only failures carry a reason in the record, even if Fire was given one for another event.
    if (event == AppOpenEvent::SplashFailed || event == AppOpenEvent::OpenAdFailed) args["reason"] = reason;
    worker_.RecordEvent(AppOpenEventName(event), std::move(args));
    AppOpenAdCallbacks callbacks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied when the event is raised, so an Init made after the request was scheduled still
        // takes effect. Working on the copy lets a callback call Init or ShowOpenAd without
        // blocking on the mutex.
        callbacks = callbacks_;
    }
    RaiseAppOpenEvent(callbacks, event, reason);
}

void FakeAppOpenAdSdk::Init(AppOpenAdCallbacks callbacks) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        callbacks_ = std::move(callbacks);
    }
    worker_.RecordCall("init");
}

void FakeAppOpenAdSdk::InitSplash(const std::string& adId) { worker_.RecordCall("initSplash", {{"adId", adId}}); }

void FakeAppOpenAdSdk::ShowSplash(float timeoutSeconds) {
    AppOpenScript s = ScriptOf();
    worker_.RecordCall("showSplash", {{"timeout", TraceFloat(timeoutSeconds)}});
    // The outcome is captured now: a failure text scripted after this call does not change the
    // pending answer.
    worker_.Schedule(s.frames, [this, reason = s.splashFailure] {
        Raise(reason.empty() ? AppOpenEvent::SplashComplete : AppOpenEvent::SplashFailed, reason);
    });
}

void FakeAppOpenAdSdk::CacheOpenAd(const std::string& adId, int count) {
    AppOpenScript s = ScriptOf();
    worker_.RecordCall("cacheOpenAds", {{"adId", adId}, {"count", count}});
    worker_.Schedule(s.frames, [this, count, reason = s.openAdFailure] {
        if (reason.empty()) {
            // The count grows before the loaded event, so its callback can show an ad at once. The
            // lock ends with this block because Raise takes the mutex again.
            std::lock_guard<std::mutex> lock(mutex_);
            cached_ += count;
        }
        Raise(reason.empty() ? AppOpenEvent::OpenAdLoaded : AppOpenEvent::OpenAdFailed, reason);
    });
}

void FakeAppOpenAdSdk::ShowOpenAd() {
    int frames;
    bool ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        frames = script_.frames;
        // The ad is used up at the call, not when the showed event arrives. After caching 2, two
        // calls in a row are ready; a third is recorded with ready false and raises no event.
        ready = cached_ > 0;
        if (ready) --cached_;
    }
    worker_.RecordCall("showOpenAd", {{"ready", ready}});
    // Only the showed event follows on its own; completion has to come from Fire.
    if (ready) worker_.Schedule(frames, [this] { Raise(AppOpenEvent::OpenAdShowed, {}); });
}

bool FakeAppOpenAdSdk::IsAppBackground() const {
    // ScriptOf has released the lock by the time the answer is recorded.
    bool v = ScriptOf().background;
    worker_.RecordCall("isAppBackground", {{"answer", v}});
    return v;
}

void FakeAppOpenAdSdk::AddTestDevice(const std::string& device) {
    worker_.RecordCall("addTestDevice", {{"device", device}});
}

bool FakeAppOpenAdSdk::IsFromBackground() const {
    bool v = ScriptOf().fromBackground;
    worker_.RecordCall("isFromBackground", {{"answer", v}});
    return v;
}

void FakeAppOpenAdSdk::Script(AppOpenScript script) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = std::move(script);
}

AppOpenScript FakeAppOpenAdSdk::ScriptOf() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return script_;
}

void FakeAppOpenAdSdk::Fire(AppOpenEvent event, const std::string& reason) {
    // Raises the event whatever the script or the cached count says, and leaves both unchanged.
    worker_.RunNow([&] { Raise(event, reason); });
}

std::string FakeMetaData::Get(const std::string& key) const {
    auto it = values_.find(key);
    // A missing key gives an empty string, and the trace shows it just like a key stored with an
    // empty value.
    std::string value = it == values_.end() ? std::string() : it->second;
    TraceRecord r = {{"service", "MetaData"}, {"call", "getConfig"}, {"args", {{"key", key}, {"value", value}}}};
    Trace::Get().Emit("native", std::move(r));
    return value;
}

}  // namespace engine
