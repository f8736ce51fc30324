/*
 * Runs the privacy step and the tracking step through one table, so the same checks cover both
 * services. They look at whether the callback comes inside the call or after a scripted number of
 * frames, and at the native record each call leaves.
 */
#include <functional>
#include <string>

#include "services/ATT.h"
#include "services/DezoUser.h"
#include "tests/services/ServiceTestBase.h"

namespace {

class DezoUserTest : public ServiceTestBase {};

// The service name only labels failures; the function hides which static method is called.
struct StepCase {
    const char* service;
    std::function<void(CallBack<>)> call;
};

const StepCase kSteps[] = {
    {"DezoUser", [](CallBack<> cb) { DezoUser::ShowPrivacyAtFirst(std::move(cb)); }},
    {"ATT", [](CallBack<> cb) { ATT::OnReady(std::move(cb)); }},
};

}  // namespace

TEST_F(DezoUserTest, PrivacyAndTrackingStepsReportInsideTheCallByDefault) {
    for (const StepCase& s : kSteps) {
        int runs = 0;
        s.call([&] { ++runs; });
        EXPECT_EQ(runs, 1) << s.service;
        e.StepFrames(3);
        EXPECT_EQ(runs, 1) << s.service << ": reported once";
    }
    EXPECT_EQ(Native("DezoUser", "ShowPrivacyAtFirst").size(), 1u);
    EXPECT_EQ(Native("ATT", "OnReady").size(), 1u);
}

TEST_F(DezoUserTest, PrivacyAndTrackingStepsReportAfterTheScriptedFrames) {
    script().privacyDelayFrames = 3;
    for (const StepCase& s : kSteps) {
        int runs = 0;
        s.call([&] { ++runs; });
        // With a delay of 3, two frames must stay silent and the third reports. The count starts
        // at each call, so the second service waits its own three frames.
        e.StepFrames(2);
        EXPECT_EQ(runs, 0) << s.service;
        e.Step(1.0f / 60);
        EXPECT_EQ(runs, 1) << s.service;
    }
}

TEST_F(DezoUserTest, AnEmptyCallbackIsAcceptedAndTheStepIsStillRecorded) {
    // Zero takes the immediate path and 2 the delayed one, because an empty callback must be
    // harmless on both. Two rounds leave two records per service.
    for (int frames : {0, 2}) {
        script().privacyDelayFrames = frames;
        for (const StepCase& s : kSteps) s.call({});
        e.StepFrames(3);
    }
    EXPECT_EQ(Native("DezoUser", "ShowPrivacyAtFirst").size(), 2u);
    EXPECT_EQ(Native("ATT", "OnReady").size(), 2u);
}
