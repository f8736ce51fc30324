/*
 * Checks that the version check only removes its own object and that asking for a version hint
 * opens no link.
 */
#include "services/HintNewVersion.h"
#include "services/MyVersionChecker.h"
#include "tests/services/ServiceTestBase.h"

namespace {

class MyVersionCheckerTest : public ServiceTestBase {};

}  // namespace

TEST_F(MyVersionCheckerTest, CheckVersionRemovesTheCheckersObjectAndLooksNothingUp) {
    // The Ref can still be asked after the step whether its object is gone.
    engine::Ref<engine::GameObject> checker = MyVersionChecker::Instance()->gameObject();
    HintNewVersion::HintVersion();
    MyVersionChecker::Instance()->CheckVersion();
    e.Step(1.0f / 60);
    EXPECT_TRUE(checker.IsNone());
    EXPECT_TRUE(engine::Trace::Get().OfKind("url").empty()) << "no store lookup";
}
