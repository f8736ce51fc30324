/*
 * Runs an SDK fake's callbacks on one worker thread while the calling thread waits, so callbacks
 * and frames interleave in a fixed order. Scheduled tasks count down in due_ until OnFrame hands
 * them on as one batch; RunBatch queues a batch for Loop and blocks until it has run, and RunNow
 * enters at that point without a countdown. Trace lines gather in pending_ and are written,
 * followed by the main hook, once the batch is over. mutex_ guards this shared state but is
 * released before a task or hook runs, because those may call back in.
 */
#include "engine/standin/sdk/SdkWorker.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

// Lives as long as the worker; the engine's frame hook holds it weakly, so a
// tick after the fake went does nothing.
struct SdkWorker::Tick {
    SdkWorker* owner;
};

// Must be constructed on the main thread: the constructing thread's id is what later decides who
// may write the trace.
SdkWorker::SdkWorker(Engine& engine, std::string service)
    : service_(std::move(service)), mainId_(std::this_thread::get_id()), tick_(std::make_shared<Tick>(Tick{this})) {
    std::weak_ptr<Tick> weak = tick_;
    engine.AddSystem(Phase::MainThread, [weak] {
        if (auto t = weak.lock()) t->owner->OnFrame();
    });
    thread_ = std::thread([this] { Loop(); });
    // Set after the thread starts, which is in time because the worker sleeps on an empty queue
    // until construction is over.
    workerId_ = thread_.get_id();
}

SdkWorker::~SdkWorker() { Stop(); }

void SdkWorker::Stop() {
    tick_.reset();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
        due_.clear();
    }
    wake_.notify_all();
    done_.notify_all();
    // A task already running finishes before the join returns. A second call finds nothing to
    // join, and a thread cannot join itself.
    if (thread_.joinable() && !OnWorker()) thread_.join();
}

void SdkWorker::Loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
}

void SdkWorker::RunBatch(std::vector<std::function<void()>> batch) {
    if (batch.empty()) return;
    // Waiting here for the worker would be the worker waiting for itself, so nested batches run
    // inline.
    if (OnWorker()) {
        for (auto& t : batch) t();
        return;
    }
    // Shared because a stop can end the wait before the batch sets its flag.
    auto finished = std::make_shared<bool>(false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        queue_.push_back([this, finished, batch = std::move(batch)] {
            for (auto& t : batch) t();
            {
                // Set under the lock, so the change cannot fall between the waiter's test and its
                // sleep and be missed.
                std::lock_guard<std::mutex> l(mutex_);
                *finished = true;
            }
            done_.notify_all();
        });
    }
    wake_.notify_one();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return *finished || stopping_; });
}

void SdkWorker::RunNow(std::function<void()> task) {
    std::vector<std::function<void()>> batch;
    batch.push_back(std::move(task));
    RunBatch(std::move(batch));
    FlushOnMain();
}

void SdkWorker::FireEvent(const std::string& event, nlohmann::ordered_json args, const std::function<void()>& handler) {
    RunNow([&] {
        RecordEvent(event, std::move(args));
        if (handler) handler();
    });
}

void SdkWorker::Schedule(int frames, std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    // 0 and 1 both mean the next tick; 3 counts down 2, 1, 0 and runs in the third.
    due_.push_back({frames < 1 ? 1 : frames, std::move(task)});
}

std::size_t SdkWorker::Scheduled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return due_.size();
}

void SdkWorker::OnFrame() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Due> later;
        for (auto& d : due_) {
            if (--d.frames <= 0) batch.push_back(std::move(d.task));
            else later.push_back(std::move(d));
        }
        // The batch runs after this, so a task that schedules another puts it in the new list, for
        // a later tick at the earliest.
        due_ = std::move(later);
    }
    RunBatch(std::move(batch));
    FlushOnMain();
}

void SdkWorker::SetMainHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    mainHook_ = std::move(hook);
}

void SdkWorker::RecordCall(const std::string& call, nlohmann::ordered_json args) { Record("call", call, std::move(args)); }

void SdkWorker::RecordEvent(const std::string& event, nlohmann::ordered_json args) {
    Record("event", event, std::move(args));
}

void SdkWorker::Record(const char* field, const std::string& name, nlohmann::ordered_json args) {
    TraceRecord r = TraceRecord::object();
    r["service"] = service_;
    r[field] = name;
    if (!args.is_null()) r["args"] = std::move(args);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(r));
    }
    if (std::this_thread::get_id() == mainId_) WriteTrace();
}

void SdkWorker::WriteTrace() {
    std::vector<TraceRecord> lines;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.swap(pending_);
    }
    for (auto& r : lines) Trace::Get().Emit("native", std::move(r));
}

void SdkWorker::FlushOnMain() {
    // RunNow called on the worker also ends here; its lines stay pending until the main thread
    // flushes.
    if (std::this_thread::get_id() != mainId_) return;
    WriteTrace();
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook = mainHook_;
    }
    if (hook) hook();
}

}  // namespace engine
