// The thread an SDK fake answers on, with the fake's share of the trace.
// Answers are scheduled a number of frames ahead and delivered in the frame
// tick (phase 6), which waits for the worker, so a scripted run is the same
// every time. Test commands run on the worker and return once it has run
// them. Calls may come from the main thread or from the worker itself (an SDK
// callback calling the SDK again); the trace lines they make are kept until
// the main thread writes them, since the trace belongs to the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

class SdkWorker {
public:
    // Hooks its frame tick onto `engine`; `service` names the fake in the trace.
    SdkWorker(Engine& engine, std::string service);
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Joins the worker; tasks not yet run are dropped. The owning fake calls it
    // first in its destructor, so no task runs while its members go. A fake
    // is never destroyed from one of its own callbacks.
    void Stop();

    // One native trace line: {"service", "call" or "event", "args"}.
    void RecordCall(const std::string& call, nlohmann::ordered_json args = {});
    void RecordEvent(const std::string& event, nlohmann::ordered_json args = {});

    // Runs `task` on the worker in the tick `frames` frames from now (0: the
    // next tick). Never runs inside the call.
    void Schedule(int frames, std::function<void()> task);
    // Runs `task` on the worker and returns once it ran (inline when called
    // on the worker), then writes the trace lines it made.
    void RunNow(std::function<void()> task);
    // A test command: on the worker, writes the event's line and runs
    // `handler` (may be empty); returns once it ran.
    void FireEvent(const std::string& event, nlohmann::ordered_json args, const std::function<void()>& handler);
    // Runs on the main thread after each tick and each RunNow, once the
    // trace is written (consent saves its state here).
    void SetMainHook(std::function<void()> hook);

    bool OnWorker() const { return std::this_thread::get_id() == workerId_; }
    std::thread::id workerId() const { return workerId_; }
    // Scheduled tasks not yet delivered.
    std::size_t Scheduled() const;

private:
    struct Tick;
    void Loop();
    void RunBatch(std::vector<std::function<void()>> batch);
    void Record(const char* field, const std::string& name, nlohmann::ordered_json args);
    void OnFrame();
    void FlushOnMain();
    void WriteTrace();

    std::string service_;
    std::thread::id mainId_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> queue_;
    std::size_t running_ = 0;  // queued or running batches
    bool stopping_ = false;
    struct Due {
        int frames;
        std::function<void()> task;
    };
    std::vector<Due> due_;
    std::vector<nlohmann::ordered_json> pending_;
    std::function<void()> mainHook_;
    std::shared_ptr<Tick> tick_;
    std::thread thread_;
    std::thread::id workerId_;
};

}  // namespace engine
