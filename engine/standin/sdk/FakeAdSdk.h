// Stand-in for the advertising SDK: a start call, interstitial and rewarded
// loads kept in separate pools, and ads whose full-screen events the test
// fires in any order. Load answers come on the SDK's worker thread, after the
// scripted number of frames or when the test answers them.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/standin/sdk/SdkWorker.h"

namespace engine {

enum class AdKind { Interstitial, Rewarded };
const char* AdKindName(AdKind kind);

// How loads of one pool answer.
struct AdLoadScript {
    int frames = 1;             // ticks until the answer
    bool manual = false;        // wait for AnswerLoad instead
    std::string error{};          // not empty: the load fails with this text
    std::string responseInfo = "FakeAdSdk response";
};

class FakeAdSdk;

// One loaded ad. Handed out shared; once its SDK is gone every call does
// nothing and canShow answers false.
class FakeAd {
public:
    using Handler = std::function<void()>;
    using ErrorHandler = std::function<void(const std::string& error)>;
    using RewardHandler = std::function<void(const std::string& type, double amount)>;

    int id() const { return id_; }
    AdKind kind() const { return kind_; }
    // False once shown or destroyed: a shown ad cannot be shown again.
    bool canShow() const;
    // Showing an ad that cannot be shown reports failed-to-show in the next tick.
    void show();
    void show(RewardHandler onReward);
    std::string responseInfo() const;
    void destroy();
    bool destroyed() const;

    void onOpened(Handler h);
    void onClosed(Handler h);
    void onFailedToShow(ErrorHandler h);

private:
    friend class FakeAdSdk;
    struct Shared;
    FakeAd(std::weak_ptr<Shared> sdk, int id, AdKind kind, std::string info)
        : sdk_(std::move(sdk)), id_(id), kind_(kind), responseInfo_(std::move(info)) {}
    void Show(RewardHandler onReward, bool rewarded);

    std::weak_ptr<Shared> sdk_;
    int id_;
    AdKind kind_;
    std::string responseInfo_;
    // Guarded by the SDK's lock.
    bool shown_ = false;
    bool destroyed_ = false;
    Handler opened_, closed_;
    ErrorHandler failed_;
    RewardHandler reward_;
};

class FakeAdSdk {
public:
    using LoadCallback = std::function<void(std::shared_ptr<FakeAd> ad, const std::string& error)>;

    explicit FakeAdSdk(Engine& engine);
    ~FakeAdSdk();

    // SDK calls.
    void start(std::function<void()> onStarted);
    void load(AdKind kind, const std::string& unit, LoadCallback cb);

    // Test API.
    void Script(AdKind kind, AdLoadScript script);
    AdLoadScript ScriptOf(AdKind kind) const;
    int StartCount() const;
    // Loads of the pool waiting for AnswerLoad.
    int WaitingLoads(AdKind kind) const;
    // Answers the oldest waiting load with an ad (empty error) or the error;
    // returns once the callback ran, false when none waits.
    bool AnswerLoad(AdKind kind, const std::string& error = {});
    // Loaded ads of the pool, oldest first, until destroyed.
    std::vector<std::shared_ptr<FakeAd>> Ads(AdKind kind) const;
    // Fire an ad's events on the worker; each returns once it ran, false for
    // an unknown id.
    bool FireOpened(int adId);
    bool FireClosed(int adId);
    bool FireFailedToShow(int adId, const std::string& error);
    bool FireReward(int adId, const std::string& type, double amount);
    std::thread::id workerId() const { return worker_.workerId(); }

private:
    struct Waiting {
        AdKind kind;
        std::string unit;
        LoadCallback cb;
    };
    void Answer(AdKind kind, const std::string& unit, const std::string& error, const std::string& info,
                LoadCallback cb);
    std::shared_ptr<FakeAd> Find(int adId) const;
    bool Fire(int adId, const char* event, nlohmann::ordered_json args,
              const std::function<void(FakeAd&, std::unique_lock<std::mutex>&)>& fire);

    std::shared_ptr<FakeAd::Shared> shared_;
    AdLoadScript scripts_[2];
    int starts_ = 0;
    std::vector<Waiting> waiting_;
    SdkWorker worker_;
};

}  // namespace engine
