// A countdown in whole seconds, run on the persistent routine host. The step
// callback is raised at the start and whenever a whole second has passed,
// the finished callback in the frame in which the exact time drops below 0.
#pragma once

#include <chrono>
#include <memory>

#include "engine/core/Core.h"
#include "frame/CallBack.h"

class MyCountDown {
public:
    using TimeSpan = std::chrono::duration<double>;

    MyCountDown() = default;
    MyCountDown(const MyCountDown&) = delete;
    MyCountDown& operator=(const MyCountDown&) = delete;
    // Stops the running countdown; its routine never touches a gone countdown.
    ~MyCountDown();

    // The whole seconds left, as shown.
    TimeSpan leftTime{0};
    // The exact seconds left.
    double timeCount = 0;
    bool isPause = false;
    CallBack<> onStepSecond;
    CallBack<> onFinished;

    void StartCountDown(int second);
    // Stops a running countdown first; raises onStepSecond inside this call.
    void StartCountDown(TimeSpan span);
    void PauseCountDown(bool isPause);
    void AddTime(TimeSpan span);
    // No callback is raised.
    void StopCountDown();

private:
    static engine::Routine CountDown(MyCountDown* self, std::shared_ptr<bool> running);
    engine::Coroutine routine_;
    // Cleared when this run is stopped, restarted or the countdown is gone.
    std::shared_ptr<bool> running_;
};
