/*
 * Checks that a review request is made and logged whatever the scripted result is, and that the
 * flow is launched only for result 0.
 */
#include "services/InAppReview.h"
#include "tests/services/ServiceTestBase.h"

namespace {

class InAppReviewTest : public ServiceTestBase {};

}  // namespace

TEST_F(InAppReviewTest, ReviewLaunchesTheFlowOnlyWhenTheRequestSucceeds) {
    struct Case {
        int result;
        bool launched;
        const char* line;
    } cases[] = {{0, true, "InAppReview Success"}, {3, false, "InAppReview error code 3"}};
    for (const Case& c : cases) {
        // Without clearing, the launch record of the first case would still be there in the
        // second, which expects none.
        engine::Trace::Get().Clear();
        engine::LogSink::Get().Clear();
        script().reviewResult = c.result;
        InAppReview::Instance()->Review();
        // This line is expected at Error level in the successful case too, so it does not mark a
        // failure.
        EXPECT_TRUE(Logged("Review", engine::LogLevel::Error)) << c.result;
        auto requests = Native("InAppReview", "RequestReviewFlow");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["args"]["result"], c.result);
        EXPECT_EQ(Native("InAppReview", "LaunchReviewFlow").size(), c.launched ? 1u : 0u) << c.result;
        EXPECT_TRUE(Logged(c.line, engine::LogLevel::Info)) << c.result;
    }
}
