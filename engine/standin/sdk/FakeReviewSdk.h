// Stand-in for the store's in-app review: requesting the flow gives review
// info or an error code, launching it success or an error code; both answer
// on the worker after the scripted number of frames.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "engine/standin/sdk/SdkWorker.h"

namespace engine {

enum class ReviewError { None, ServiceUnavailable, StoreNotFound, InvalidRequest, InternalError };
const char* ReviewErrorName(ReviewError error);
bool ParseReviewError(const std::string& name, ReviewError& out);

// What a successful request hands to launch.
struct ReviewInfo {
    int id = 0;
};

struct ReviewScript {
    int frames = 1;
    ReviewError requestError = ReviewError::None;
    ReviewError launchError = ReviewError::None;
};

class FakeReviewSdk {
public:
    explicit FakeReviewSdk(Engine& engine);
    ~FakeReviewSdk();

    // `info` is valid only when `error` is None.
    void requestFlow(std::function<void(ReviewInfo info, ReviewError error)> cb);
    // An info that no request of this SDK gave fails with InvalidRequest.
    void launch(ReviewInfo info, std::function<void(ReviewError error)> cb);

    void Script(ReviewScript script);
    ReviewScript ScriptOf() const;
    int Launches() const;
    std::thread::id workerId() const { return worker_.workerId(); }

private:
    mutable std::mutex mutex_;
    ReviewScript script_;
    int nextInfo_ = 1;
    int launches_ = 0;
    SdkWorker worker_;
};

}  // namespace engine
