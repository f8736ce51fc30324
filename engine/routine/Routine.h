// Timed routines as C++20 coroutines. A Routine is created suspended and
// runs its first step inside the start call; it then resumes in the routine
// phase (or at the end of the frame) when its wait is over.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class Scheduler;
struct RoutineState;

enum class WaitKind { None, NextFrame, Frames, Seconds, SecondsRealtime, Until, While, EndOfFrame, Routine, Async };

struct WaitDesc {
    WaitKind kind = WaitKind::None;
    int frames = 0;
    double seconds = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> routine;
    std::shared_ptr<AsyncOperation> async;
};

// A started routine; stop it through its host or the scheduler.
struct Coroutine {
    std::weak_ptr<RoutineState> state;
    bool IsRunning() const;
    explicit operator bool() const { return !state.expired(); }
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_), used_(o.used_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    // Routines are single-use; there is no rewinding.
    void Reset();

    // co_await on an unstarted routine starts it on the awaiting routine's
    // host and waits for it to finish.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    friend class Scheduler;
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    Handle h_;
    bool used_ = false;
};

// The wait objects a routine can co_await.
struct Wait {
    WaitDesc desc;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(h.promise().state);
    }
    void await_resume() const noexcept {}
    void Suspend(RoutineState* s);
};

Wait NextFrame();
Wait WaitForFrames(int frames);
Wait WaitForSeconds(float seconds);
Wait WaitForSecondsRealtime(float seconds);
Wait WaitUntil(std::function<bool()> predicate);
Wait WaitWhile(std::function<bool()> predicate);
Wait WaitForEndOfFrame();
Wait WaitFor(const Coroutine& running);
Wait WaitFor(std::shared_ptr<AsyncOperation> op);

struct Routine::Awaiter {
    Routine inner;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return SuspendOn(h.promise().state);
    }
    void await_resume() const noexcept {}
    bool SuspendOn(RoutineState* s);
};

struct RoutineState {
    Routine::Handle handle;
    Ref<Component> host;
    std::string name;
    WaitDesc wait;
    std::uint64_t waitSeq = 0;
    long long waitFrame = 0;
    double waitTime = 0;
    double waitRealtime = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    std::weak_ptr<RoutineState> self;
};

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Coroutine Start(Component* host, Routine routine, std::string name);
    void Stop(const Coroutine& c);
    void StopAll(Component* host);
    void StopByName(Component* host, const std::string& name);
    // Routine phase and end-of-frame phase.
    void RunRoutinePhase();
    void RunEndOfFramePhase();
    std::size_t RunningCount() const { return all_.size(); }
    // Stops everything without resuming (engine teardown).
    void Clear();

    // Internal: a routine entered a wait.
    void BeginWait(RoutineState* s, WaitDesc desc);
    std::shared_ptr<RoutineState> FindShared(RoutineState* s);

private:
    struct Entry {
        std::weak_ptr<RoutineState> state;
        std::uint64_t seq;
        // Valid while `state` has not expired: the scan reads it without locking.
        RoutineState* raw = nullptr;
    };
    // The entry's routine when this entry is still its current wait and it still runs.
    static RoutineState* Current(const Entry& e);
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s, bool normally);
    bool IsDue(RoutineState& s);
    void Kill(const std::shared_ptr<RoutineState>& s);
    void Compact(std::vector<Entry>& list);
    // Due seconds waits, in order of beginning their wait.
    std::vector<Entry> PopDueSleepers(double now, long long frame);
    std::unordered_map<RoutineState*, std::shared_ptr<RoutineState>> all_;
    std::vector<Entry> waiting_;
    // Scaled-seconds waits, a min-heap on wake time: a frame looks only at those due.
    struct Sleeper {
        double wake;
        Entry entry;
    };
    std::vector<Sleeper> sleeping_;
    static bool LaterWake(const Sleeper& a, const Sleeper& b);
    std::vector<Entry> endOfFrame_;
    std::uint64_t nextSeq_ = 1;
};

}  // namespace engine
