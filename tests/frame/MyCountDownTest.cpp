/*
 * Runs a countdown against a stepped engine clock and checks which seconds it reports and when it
 * ends. The fixture hooks both callbacks: a step appends the time left to a list, and the finish
 * stores the engine time. The tests start, pause, extend, stop or restart the countdown, advance a
 * known number of frames and compare the list with the seconds crossed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "frame/MyCountDown.h"

using namespace engine;

namespace {

class MyCountDownTest : public ::testing::Test {
protected:
    Engine engine;
    static constexpr float kDt = 0.125f;  // exact in binary, so whole seconds land on frames
    MyCountDown cd;
    std::vector<double> steps;  // leftTime at each step callback
    // Negative means the finish callback has not run, since engine time does not go below zero.
    double finishedAt = -1;
    void SetUp() override {
        cd.onStepSecond = [this] { steps.push_back(cd.leftTime.count()); };
        cd.onFinished = [this] { finishedAt = Time::timeAsDouble(); };
    }
    void Run(int frames) { engine.StepFrames(frames, kDt); }
};

TEST_F(MyCountDownTest, StepsAtTheStartAndEachWholeSecondThenFinishesBelowZero) {
    cd.StartCountDown(3);
    EXPECT_EQ(steps, std::vector<double>{3}) << "the first step runs inside the start call";
    // 23 frames are 2.875 s, so 2 and 1 have been crossed and 0.125 s is left.
    Run(23);
    EXPECT_EQ(steps, (std::vector<double>{3, 2, 1}));
    Run(1);
    EXPECT_EQ(steps, (std::vector<double>{3, 2, 1, 0}));
    EXPECT_LT(finishedAt, 0) << "exactly 0 left is not yet the end";
    Run(1);
    EXPECT_DOUBLE_EQ(finishedAt, 3.125);
    Run(16);
    EXPECT_EQ(steps.size(), 4u);
}

TEST_F(MyCountDownTest, PausingDelaysTheEndAndAddedTimeAddsSteps) {
    cd.StartCountDown(2);
    Run(4);
    cd.PauseCountDown(true);
    Run(16);
    cd.PauseCountDown(false);
    cd.AddTime(MyCountDown::TimeSpan(5));
    // Half a second ran before the 2 s pause, so 1.5 + 5 = 6.5 s are left and 6 is the next whole
    // second.
    Run(80);
    // Without the extra time: 2, 1, 0. With it: five more.
    EXPECT_EQ(steps, (std::vector<double>{2, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_DOUBLE_EQ(finishedAt, 2 + 2 + 5 + kDt);
}

TEST_F(MyCountDownTest, StoppingOrRestartingRaisesNothingFromTheOldRun) {
    cd.StartCountDown(1);
    Run(4);
    cd.StopCountDown();
    Run(16);
    EXPECT_EQ(steps, std::vector<double>{1});
    EXPECT_LT(finishedAt, 0);

    cd.StartCountDown(1);
    cd.StartCountDown(2);
    Run(20);
    EXPECT_EQ(steps, (std::vector<double>{1, 1, 2, 1, 0}));
}

TEST_F(MyCountDownTest, ACountdownDestroyedByItsOwnCallbackIsLeftAlone) {
    auto owned = std::make_unique<MyCountDown>();
    int stepsSeen = 0;
    owned->onStepSecond = [&] {
        // The countdown is freed inside its own step at 2 s left, so it must not touch its members
        // once the callback returns.
        if (++stepsSeen == 2) owned.reset();
    };
    owned->StartCountDown(3);
    Run(24);
    EXPECT_EQ(stepsSeen, 2);
    EXPECT_EQ(owned, nullptr);
}

}  // namespace
