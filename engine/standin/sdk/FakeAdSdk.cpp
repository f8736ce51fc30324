/*
 * Plays out ad loads and ad events on one worker, recording each call and event along the way. A
 * load either schedules its answer or is parked until AnswerLoad; both paths meet in Answer, which
 * creates the ad, keeps it in the shared state and runs the callback. The Fire functions find an
 * ad by id and run the handler it holds. One mutex in the shared state guards the ads, the scripts
 * and the parked loads, and callbacks run after it is released.
 */
#include "engine/standin/sdk/FakeAdSdk.h"

#include <algorithm>
#include <utility>

namespace engine {

const char* AdKindName(AdKind kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded"; }

// State owned by the SDK and reached from each ad through a weak pointer. A strong pointer there
// would form a cycle with the list of ads, and an ad could no longer tell that its SDK is gone.
struct FakeAd::Shared {
    std::mutex mutex;
    SdkWorker* worker = nullptr;
    // Destroyed ads stay in the list, so their ids still resolve and a raw pointer to a listed ad
    // stays valid as long as this struct lives.
    std::vector<std::shared_ptr<FakeAd>> ads;
    int nextId = 1;
};

namespace {

nlohmann::ordered_json AdArgs(const FakeAd& ad) { return {{"ad", ad.id()}, {"kind", AdKindName(ad.kind())}}; }

}  // namespace

bool FakeAd::canShow() const {
    auto s = sdk_.lock();
    if (!s) return false;
    std::lock_guard<std::mutex> lock(s->mutex);
    return !shown_ && !destroyed_;
}

void FakeAd::show() { Show(nullptr, false); }
void FakeAd::show(RewardHandler onReward) { Show(std::move(onReward), true); }

// The check and the shown mark happen under one lock, so of two competing calls only one succeeds.
// Success raises no event by itself: opened, reward and closed come from the Fire functions.
void FakeAd::Show(RewardHandler onReward, bool rewarded) {
    auto s = sdk_.lock();
    if (!s) return;
    bool refused;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        refused = shown_ || destroyed_;
        if (!refused) {
            shown_ = true;
            if (rewarded) reward_ = std::move(onReward);
        }
    }
    // Needs no lock, since id and kind are set in the constructor and not changed afterwards.
    auto args = AdArgs(*this);
    if (refused) args["refused"] = true;
    s->worker->RecordCall("show", std::move(args));
    if (!refused) return;
    // Like the real SDK, a second show is answered by a failure event.
    std::weak_ptr<Shared> weak = sdk_;
    // A raw pointer is enough here: the shared list holds the ad, and the job uses it only after
    // locking the weak pointer.
    FakeAd* self = this;
    s->worker->Schedule(1, [weak, self] {
        auto sh = weak.lock();
        if (!sh) return;
        ErrorHandler h;
        {
            std::lock_guard<std::mutex> lock(sh->mutex);
            // Read when the job runs, so a handler replaced after the show call still counts.
            // After destroy it is empty and only the event is recorded.
            h = self->failed_;
        }
        const std::string error = "The ad has already been shown.";
        sh->worker->RecordEvent("failedToShow", {{"ad", self->id_}, {"error", error}});
        if (h) h(error);
    });
}

std::string FakeAd::responseInfo() const { return responseInfo_; }

void FakeAd::destroy() {
    auto s = sdk_.lock();
    if (!s) return;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        // A repeated destroy ends here, so the call is recorded once per ad.
        if (destroyed_) return;
        destroyed_ = true;
        // Clearing the handlers frees what they captured. A later Fire on this ad still records
        // its event but finds nothing to run.
        opened_ = closed_ = nullptr;
        failed_ = nullptr;
        reward_ = nullptr;
    }
    s->worker->RecordCall("destroy", AdArgs(*this));
}

bool FakeAd::destroyed() const {
    auto s = sdk_.lock();
    // With the SDK gone the ad counts as destroyed, in line with canShow answering false.
    if (!s) return true;
    std::lock_guard<std::mutex> lock(s->mutex);
    return destroyed_;
}

void FakeAd::onOpened(Handler h) {
    if (auto s = sdk_.lock()) {
        std::lock_guard<std::mutex> lock(s->mutex);
        opened_ = std::move(h);
    }
}

void FakeAd::onClosed(Handler h) {
    if (auto s = sdk_.lock()) {
        std::lock_guard<std::mutex> lock(s->mutex);
        closed_ = std::move(h);
    }
}

void FakeAd::onFailedToShow(ErrorHandler h) {
    if (auto s = sdk_.lock()) {
        std::lock_guard<std::mutex> lock(s->mutex);
        failed_ = std::move(h);
    }
}

FakeAdSdk::FakeAdSdk(Engine& engine) : shared_(std::make_shared<FakeAd::Shared>()), worker_(engine, "AdSdk") {
    shared_->worker = &worker_;
}

// Scheduled jobs capture this, so the worker is stopped while all members are still alive.
FakeAdSdk::~FakeAdSdk() { worker_.Stop(); }

void FakeAdSdk::start(std::function<void()> onStarted) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        ++starts_;
    }
    worker_.RecordCall("start");
    worker_.Schedule(1, [this, cb = std::move(onStarted)] {
        worker_.RecordEvent("started");
        if (cb) cb();
    });
}

void FakeAdSdk::load(AdKind kind, const std::string& unit, LoadCallback cb) {
    AdLoadScript script;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // A copy taken at the call: with frames at 3, a Script call one tick later changes the
        // next load but not this answer.
        script = scripts_[static_cast<int>(kind)];
        // The callback is copied, not moved, because the scheduled path below still needs it.
        if (script.manual) waiting_.push_back({kind, unit, cb});
    }
    worker_.RecordCall("load", {{"kind", AdKindName(kind)}, {"unit", unit}});
    if (script.manual) return;
    worker_.Schedule(script.frames, [this, kind, unit, script, cb = std::move(cb)] {
        Answer(kind, unit, script.error, script.responseInfo, cb);
    });
}

// Shared end of scripted and manual loads. No error text gives an ad with the next id, starting at
// 1; otherwise the callback gets a null ad and the text. The lock covers only the creation, so the
// callback may start another load.
void FakeAdSdk::Answer(AdKind kind, const std::string& unit, const std::string& error, const std::string& info,
                       LoadCallback cb) {
    std::shared_ptr<FakeAd> ad;
    if (error.empty()) {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // The constructor is private and open to this class as a friend, which std::make_shared
        // could not use.
        ad.reset(new FakeAd(shared_, shared_->nextId++, kind, info));
        shared_->ads.push_back(ad);
    }
    nlohmann::ordered_json args = {{"kind", AdKindName(kind)}, {"unit", unit}};
    if (ad) args["ad"] = ad->id();
    else args["error"] = error;
    worker_.RecordEvent(ad ? "loaded" : "loadFailed", std::move(args));
    if (cb) cb(ad, error);
}

void FakeAdSdk::Script(AdKind kind, AdLoadScript script) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // The enum value is the index, 0 for interstitial and 1 for rewarded; another kind would need
    // a larger array.
    scripts_[static_cast<int>(kind)] = std::move(script);
}

AdLoadScript FakeAdSdk::ScriptOf(AdKind kind) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return scripts_[static_cast<int>(kind)];
}

int FakeAdSdk::StartCount() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return starts_;
}

int FakeAdSdk::WaitingLoads(AdKind kind) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return static_cast<int>(std::count_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.kind == kind; }));
}

bool FakeAdSdk::AnswerLoad(AdKind kind, const std::string& error) {
    Waiting w;
    std::string info;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // Loads are appended, so the first match is the oldest. With interstitial, rewarded,
        // rewarded waiting, a rewarded answer takes the second entry and the others keep their
        // order.
        auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& x) { return x.kind == kind; });
        if (it == waiting_.end()) return false;
        w = std::move(*it);
        waiting_.erase(it);
        // Taken from the script as it stands now, whereas a scheduled load uses the copy made when
        // it was called.
        info = scripts_[static_cast<int>(kind)].responseInfo;
    }
    // Runs with the lock released, because Answer takes the same mutex. The captures by reference
    // rely on RunNow returning after the job.
    worker_.RunNow([&] { Answer(w.kind, w.unit, error, info, w.cb); });
    return true;
}

std::vector<std::shared_ptr<FakeAd>> FakeAdSdk::Ads(AdKind kind) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    std::vector<std::shared_ptr<FakeAd>> out;
    for (auto& ad : shared_->ads)
        if (ad->kind_ == kind && !ad->destroyed_) out.push_back(ad);
    return out;
}

// Searches destroyed ads as well, so firing an event on one returns true.
std::shared_ptr<FakeAd> FakeAdSdk::Find(int adId) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (auto& ad : shared_->ads)
        if (ad->id_ == adId) return ad;
    return nullptr;
}

bool FakeAdSdk::Fire(int adId, const char* event, nlohmann::ordered_json args,
                     const std::function<void(FakeAd&, std::unique_lock<std::mutex>&)>& fire) {
    std::shared_ptr<FakeAd> ad = Find(adId);
    if (!ad) return false;
    args["ad"] = adId;
    worker_.RunNow([&] {
        worker_.RecordEvent(event, args);
        // Locked after the event is recorded and passed on held, so that each callback can read
        // its handler and then unlock.
        std::unique_lock<std::mutex> lock(shared_->mutex);
        fire(*ad, lock);
    });
    return true;
}

// Each handler is taken under the lock and run after it is released, so a
// handler may call the SDK again.
bool FakeAdSdk::FireOpened(int adId) {
    return Fire(adId, "opened", nlohmann::ordered_json::object(), [](FakeAd& ad, std::unique_lock<std::mutex>& lock) {
        auto h = ad.opened_;
        lock.unlock();
        if (h) h();
    });
}

bool FakeAdSdk::FireClosed(int adId) {
    return Fire(adId, "closed", nlohmann::ordered_json::object(), [](FakeAd& ad, std::unique_lock<std::mutex>& lock) {
        auto h = ad.closed_;
        lock.unlock();
        if (h) h();
    });
}

bool FakeAdSdk::FireFailedToShow(int adId, const std::string& error) {
    return Fire(adId, "failedToShow", {{"error", error}}, [&error](FakeAd& ad, std::unique_lock<std::mutex>& lock) {
        auto h = ad.failed_;
        lock.unlock();
        if (h) h(error);
    });
}

// Does not depend on how the ad was shown: without a reward handler the event is recorded with its
// type and amount, and nothing else runs.
bool FakeAdSdk::FireReward(int adId, const std::string& type, double amount) {
    return Fire(adId, "reward", {{"type", type}, {"amount", amount}},
                [&](FakeAd& ad, std::unique_lock<std::mutex>& lock) {
                    auto h = ad.reward_;
                    lock.unlock();
                    if (h) h(type, amount);
                });
}

}  // namespace engine
