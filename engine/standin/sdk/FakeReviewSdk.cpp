/*
 * Answers review calls from a script copied at call time, so changing it later leaves answers
 * already scheduled alone. requestFlow hands out numbered infos and launch accepts only numbers
 * handed out earlier; the counter, the script and the launch count share mutex_, which is released
 * before the worker is used. On the worker an answer records its event first and runs the callback
 * after it.
 */
#include "engine/standin/sdk/FakeReviewSdk.h"

#include <utility>

#include "engine/standin/sdk/SdkNames.h"

namespace engine {

namespace {

constexpr std::pair<ReviewError, const char*> kErrorNames[] = {
    {ReviewError::None, "none"},
    {ReviewError::ServiceUnavailable, "serviceUnavailable"},
    {ReviewError::StoreNotFound, "storeNotFound"},
    {ReviewError::InvalidRequest, "invalidRequest"},
    {ReviewError::InternalError, "internalError"},
};

}  // namespace

const char* ReviewErrorName(ReviewError error) { return sdknames::NameOf(kErrorNames, error); }

bool ParseReviewError(const std::string& name, ReviewError& out) { return sdknames::Parse(kErrorNames, name, out); }

FakeReviewSdk::FakeReviewSdk(Engine& engine) : worker_(engine, "ReviewSdk") {}

FakeReviewSdk::~FakeReviewSdk() { worker_.Stop(); }

void FakeReviewSdk::requestFlow(std::function<void(ReviewInfo, ReviewError)> cb) {
    ReviewScript s;
    ReviewInfo info;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        s = script_;
        // The number is taken at the call, not when the answer arrives, and a failing request uses
        // none up: its info keeps id 0, which launch refuses.
        if (s.requestError == ReviewError::None) info.id = nextInfo_++;
    }
    worker_.RecordCall("requestFlow");
    worker_.Schedule(s.frames, [this, cb = std::move(cb), info, error = s.requestError] {
        nlohmann::ordered_json args = {{"error", ReviewErrorName(error)}};
        if (error == ReviewError::None) args["info"] = info.id;
        worker_.RecordEvent("flowRequested", std::move(args));
        if (cb) cb(info, error);
    });
}

void FakeReviewSdk::launch(ReviewInfo info, std::function<void(ReviewError)> cb) {
    ReviewScript s;
    bool known;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        s = script_;
        ++launches_;
        // nextInfo_ is the next unused id: after two successful requests it is 3, so 1 and 2 are
        // known while 0 and 3 give InvalidRequest. A launch does not use an id up.
        known = info.id > 0 && info.id < nextInfo_;
    }
    ReviewError error = known ? s.launchError : ReviewError::InvalidRequest;
    worker_.RecordCall("launch", {{"info", info.id}});
    worker_.Schedule(s.frames, [this, cb = std::move(cb), error] {
        worker_.RecordEvent("launched", {{"error", ReviewErrorName(error)}});
        if (cb) cb(error);
    });
}

void FakeReviewSdk::Script(ReviewScript script) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = script;
}

ReviewScript FakeReviewSdk::ScriptOf() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return script_;
}

int FakeReviewSdk::Launches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return launches_;
}

}  // namespace engine
