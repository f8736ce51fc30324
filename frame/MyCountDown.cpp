/*
 * Each start launches a coroutine that shares a flag with the countdown, so the coroutine can
 * learn that its run is over without reading the object. timeCount falls by frame time, and
 * leftTime follows it in steps of one second.
 */
#include "frame/MyCountDown.h"

#include "frame/CoroutineUtils.h"

MyCountDown::~MyCountDown() { StopCountDown(); }

void MyCountDown::StartCountDown(int second) { StartCountDown(TimeSpan(second)); }

void MyCountDown::StartCountDown(TimeSpan span) {
    StopCountDown();
    timeCount = span.count();
    leftTime = span;
    // A new flag for each run, so a restart cannot revive the previous coroutine.
    running_ = std::make_shared<bool>(true);
    routine_ = CoroutineUtils::StartCoroutine_z(CountDown(this, running_));
}

void MyCountDown::PauseCountDown(bool pause) { isPause = pause; }

void MyCountDown::AddTime(TimeSpan span) {
    timeCount += span.count();
    leftTime += span;
}

void MyCountDown::StopCountDown() {
    if (running_) *running_ = false;
    running_.reset();
    if (routine_) CoroutineUtils::StopCorounine_z(routine_);
    routine_ = {};
}

// `running` is checked after every callback: a callback may stop, restart or destroy the countdown.
engine::Routine MyCountDown::CountDown(MyCountDown* self, std::shared_ptr<bool> running) {
    if (self->onStepSecond) self->onStepSecond();
    while (*running) {
        co_await engine::NextFrame();
        // Tested before self is used, because the countdown may have been destroyed during the
        // wait.
        if (!*running) co_return;
        if (self->isPause) continue;
        self->timeCount -= engine::Time::deltaTime();
        // Starting from 3 s, leftTime becomes 2 once timeCount is 2 or less; at most one step is
        // taken per frame.
        if (self->timeCount <= self->leftTime.count() - 1) {
            self->leftTime -= TimeSpan(1);
            if (self->onStepSecond) self->onStepSecond();
            if (!*running) co_return;
        }
        if (self->timeCount < 0) {
            if (self->onFinished) self->onFinished();
            co_return;
        }
    }
}
