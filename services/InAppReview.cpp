#include "services/InAppReview.h"

#include <string>

#include "services/StandIns.h"

void InAppReview::Review() {
    engine::LogError("Review");
    // The headless store answers the request with the scripted code; 0 is success.
    int code = StandIns::Get().script.reviewResult;
    StandIns::RecordNative("InAppReview", "RequestReviewFlow", {{"result", code}});
    if (code != 0) {
        engine::LogInfo("InAppReview error code " + std::to_string(code));
        return;
    }
    StandIns::RecordNative("InAppReview", "LaunchReviewFlow");
    engine::LogInfo("InAppReview Success");
}
