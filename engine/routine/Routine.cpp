/*
 * Runs coroutines for components, frame by frame. Start takes over a routine's handle, runs its
 * first step at once and records it in all_, which owns the state; handles given to callers and
 * queue entries hold weak pointers. When a step reaches a wait, BeginWait files an entry in one of
 * three queues: timed sleepers in a heap, end-of-frame waits, and the rest in a list. The two Run
 * phases pick out due entries, drop routines whose host is gone or inactive, and resume the
 * others. A routine that ends or is stopped goes through Finish, which destroys its frame.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

// Rethrows the current exception just to read its message. Returning normally sends the coroutine
// to its final suspend point, so Resume sees it as done and finishes it like one that ran to its
// end.
void Routine::promise_type::unhandled_exception() {
    std::string what = "an exception that is not a std::exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    LogError("Routine raised an exception; it is stopped: " + what);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far has no other owner and must be destroyed before its handle is
        // replaced. Clearing the source's handle afterwards keeps two objects from destroying one
        // frame.
        if (h_) h_.destroy();
        h_ = o.h_;
        used_ = o.used_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::Reset() { LogError("NotSupportedException: a routine cannot be rewound"); }

// A handle whose state has already been let go counts as not running. So does a routine stopped
// during its own step, even though that step is still executing.
bool Coroutine::IsRunning() const {
    auto s = state.lock();
    return s && !s->finished && !s->stopped;
}

// ---- waits ----

static Wait MakeWait(WaitKind k) {
    Wait w;
    w.desc.kind = k;
    return w;
}

Wait NextFrame() { return MakeWait(WaitKind::NextFrame); }
Wait WaitForFrames(int frames) {
    Wait w = MakeWait(WaitKind::Frames);
    // Zero and negative counts become 1, so the wait lasts at least until the next frame.
    w.desc.frames = std::max(1, frames);
    return w;
}
Wait WaitForSeconds(float seconds) {
    Wait w = MakeWait(WaitKind::Seconds);
    w.desc.seconds = seconds;
    return w;
}
Wait WaitForSecondsRealtime(float seconds) {
    Wait w = MakeWait(WaitKind::SecondsRealtime);
    w.desc.seconds = seconds;
    return w;
}
Wait WaitUntil(std::function<bool()> predicate) {
    Wait w = MakeWait(WaitKind::Until);
    w.desc.predicate = std::move(predicate);
    return w;
}
Wait WaitWhile(std::function<bool()> predicate) {
    Wait w = MakeWait(WaitKind::While);
    w.desc.predicate = std::move(predicate);
    return w;
}
Wait WaitForEndOfFrame() { return MakeWait(WaitKind::EndOfFrame); }
Wait WaitFor(const Coroutine& running) {
    Wait w = MakeWait(WaitKind::Routine);
    // If that routine has already ended, the lock gives null, which IsDue treats as finished.
    w.desc.routine = running.state.lock();
    return w;
}
Wait WaitFor(std::shared_ptr<AsyncOperation> op) {
    Wait w = MakeWait(WaitKind::Async);
    w.desc.async = std::move(op);
    return w;
}

void Wait::Suspend(RoutineState* s) {
    if (!s) {
        LogError("Routine waited outside the scheduler");
        return;
    }
    // Moves the description out, so a Wait object serves for one suspension only.
    Engine::Current().scheduler().BeginWait(s, std::move(desc));
}

// Awaiting a routine starts it as a separate one on the same host and makes the parent wait for
// it. The result is false when no wait was begun, including when the child ended within its first
// step, since Start runs that step before returning. The child has its own entry in all_, so
// stopping the parent leaves it running.
bool Routine::Awaiter::SuspendOn(RoutineState* s) {
    if (!s || !inner.valid()) return false;
    Scheduler& sch = Engine::Current().scheduler();
    Component* host = s->host.Get();
    if (!host) return false;
    Coroutine c = sch.Start(host, std::move(inner), {});
    auto child = c.state.lock();
    if (!child || child->finished) return false;
    WaitDesc desc;
    desc.kind = WaitKind::Routine;
    // A shared pointer, so the child's finished flag can still be read after all_ has let the
    // child go.
    desc.routine = child;
    sch.BeginWait(s, std::move(desc));
    return true;
}

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

// ---- scheduler ----

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    // The map is emptied before any frame is destroyed, because destructors of a routine's locals
    // may call back into the scheduler.
    auto all = std::move(all_);
    all_.clear();
    waiting_.clear();
    sleeping_.clear();
    endOfFrame_.clear();
    for (auto& [_, s] : all) {
        s->stopped = true;
        // A frame in the middle of its step cannot be destroyed. It is only marked stopped, and
        // Resume cleans it up when the step returns.
        if (s->handle && !s->running) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

std::shared_ptr<RoutineState> Scheduler::FindShared(RoutineState* s) { return s ? s->self.lock() : nullptr; }

Coroutine Scheduler::Start(Component* host, Routine routine, std::string name) {
    if (!host) {
        LogError("StartCoroutine: no host");
        return {};
    }
    if (!routine.valid()) {
        LogError("StartCoroutine: the routine was already started or is empty");
        return {};
    }
    if (!host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        LogError("Coroutine couldn't be started because the game object '" +
                 (host->gameObject() ? host->gameObject()->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    // The state has to be linked, counted and owned before the first step below, which may begin a
    // wait, stop itself or finish.
    s->handle.promise().state = s.get();
    s->host = Ref<Component>(host);
    s->name = std::move(name);
    s->self = s;
    host->routineCount_++;
    all_.emplace(s.get(), s);
    Coroutine c{s};
    // The first step runs right here, so the returned handle may already refer to a finished
    // routine.
    Resume(s);
    return c;
}

// Runs one step, up to the next wait or the end. The caller needs its own shared pointer, since
// Finish erases the one in all_.
void Scheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->stopped || s->finished || !s->handle) return;
    s->wait = {};
    s->running = true;
    s->handle.resume();
    // Lowered before the checks below: Kill and Finish leave the frame alone while this flag is
    // set.
    s->running = false;
    if (s->handle.done()) {
        Finish(s, true);
    } else if (s->stopped) {
        Kill(s);
    }
}

void Scheduler::BeginWait(RoutineState* s, WaitDesc desc) {
    Engine& e = Engine::Current();
    s->wait = std::move(desc);
    // A fresh number for every wait. It makes entries from earlier waits stale, and it gives the
    // order in which due routines resume.
    s->waitSeq = nextSeq_++;
    s->waitFrame = e.clock().frameCount;
    s->waitTime = e.clock().time;
    // Only a realtime wait reads the real clock.
    if (s->wait.kind == WaitKind::SecondsRealtime)
        s->waitRealtime = e.clock().realtimeSource ? e.clock().realtimeSource() : e.clock().realtimeAccum;
    if (s->self.expired()) return;
    Entry entry{s->self, s->waitSeq, s};
    if (s->wait.kind == WaitKind::EndOfFrame) {
        endOfFrame_.push_back(std::move(entry));
    } else if (s->wait.kind == WaitKind::Seconds) {
        // Stores the moment of waking: a wait of 1.5 begun at time 2 is filed under 3.5. Its entry
        // is not looked at again until the heap brings it to the front.
        sleeping_.push_back({s->waitTime + s->wait.seconds, std::move(entry)});
        std::push_heap(sleeping_.begin(), sleeping_.end(), LaterWake);
    } else {
        waiting_.push_back(std::move(entry));
    }
}

RoutineState* Scheduler::Current(const Entry& e) {
    // The raw pointer may be followed only while the weak one is alive. An entry whose number
    // differs belongs to an earlier wait of the same routine.
    if (e.state.expired()) return nullptr;
    RoutineState* s = e.raw;
    return s->waitSeq != e.seq || s->stopped || s->finished ? nullptr : s;
}

bool Scheduler::IsDue(RoutineState& s) {
    Engine& e = Engine::Current();
    const Clock& c = e.clock();
    bool later = c.frameCount > s.waitFrame;
    switch (s.wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return later;
        // Three frames begun in frame 10 are over in frame 13.
        case WaitKind::Frames: return c.frameCount >= s.waitFrame + s.wait.frames;
        // The small margin keeps rounding in the summed times from delaying a wake by a whole
        // frame.
        case WaitKind::Seconds: return later && c.time + 1e-9 >= s.waitTime + s.wait.seconds;
        case WaitKind::SecondsRealtime: {
            double now = c.realtimeSource ? c.realtimeSource() : c.realtimeAccum;
            return later && now + 1e-9 >= s.waitRealtime + s.wait.seconds;
        }
        // An empty predicate never ends an Until wait, whereas a While wait without one ends in
        // the next frame.
        case WaitKind::Until: return later && s.wait.predicate && s.wait.predicate();
        case WaitKind::While: return later && !(s.wait.predicate && s.wait.predicate());
        case WaitKind::EndOfFrame: return true;
        // Killed routines are marked finished too, so a parent is released when its child is
        // stopped.
        case WaitKind::Routine: return !s.wait.routine || s.wait.routine->finished;
        case WaitKind::Async: return !s.wait.async || s.wait.async->isDone;
    }
    return later;
}

// The standard heap keeps its largest element in front; ordering by later wake therefore puts the
// earliest there, and equal times go by sequence number.
bool Scheduler::LaterWake(const Sleeper& a, const Sleeper& b) {
    return a.wake != b.wake ? a.wake > b.wake : a.entry.seq > b.entry.seq;
}

std::vector<Scheduler::Entry> Scheduler::PopDueSleepers(double now, long long frame) {
    auto stale = [](const Entry& e) { return !Current(e); };
    // Stopped sleepers stay in the heap until they would wake; sweep them when they pile up.
    if (sleeping_.size() > 64 && sleeping_.size() > 2 * all_.size()) {
        std::erase_if(sleeping_, [&](const Sleeper& z) { return stale(z.entry); });
        std::make_heap(sleeping_.begin(), sleeping_.end(), LaterWake);
    }
    std::vector<Entry> due;
    std::vector<Sleeper> begunThisFrame;
    while (!sleeping_.empty() && now + 1e-9 >= sleeping_.front().wake) {
        std::pop_heap(sleeping_.begin(), sleeping_.end(), LaterWake);
        Sleeper z = std::move(sleeping_.back());
        sleeping_.pop_back();
        if (stale(z.entry)) continue;
        // A wait never ends in the frame it began.
        if (z.entry.raw->waitFrame >= frame) begunThisFrame.push_back(std::move(z));
        else due.push_back(std::move(z.entry));
    }
    // Put back only after the loop: pushed back inside it, they would come to the front again at
    // once and the loop would not end.
    for (auto& z : begunThisFrame) {
        sleeping_.push_back(std::move(z));
        std::push_heap(sleeping_.begin(), sleeping_.end(), LaterWake);
    }
    // The heap yields them by wake time, but the phase merges them with waiting_ by sequence
    // number.
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
    return due;
}

void Scheduler::RunRoutinePhase() {
    const Clock& clock = Engine::Current().clock();
    std::vector<Entry> sleepers = PopDueSleepers(clock.time, clock.frameCount);
    // The other waits are tested in turn, each after the ones before it ran;
    // due sleepers join in order of beginning their wait.
    std::size_t n = waiting_.size();
    for (std::size_t i = 0, j = 0; i < n || j < sleepers.size();) {
        // Both lists are in sequence order, and the smaller number goes first: waits 3 and 8 with
        // sleeper 5 run as 3, 5, 8.
        bool sleeper = j < sleepers.size() && (i >= n || sleepers[j].seq < waiting_[i].seq);
        // Read in place: the entry is not used once a resume may grow the list.
        const Entry& e = sleeper ? sleepers[j++] : waiting_[i++];
        RoutineState* current = Current(e);
        if (!current || current->wait.kind == WaitKind::EndOfFrame) continue;
        // Held across a predicate, which may stop its own routine.
        bool asks = current->wait.kind == WaitKind::Until || current->wait.kind == WaitKind::While;
        std::shared_ptr<RoutineState> s = asks ? e.state.lock() : nullptr;
        if (!sleeper && !IsDue(*current)) continue;
        if (!s) s = e.state.lock();
        // If the predicate stopped its own routine, Finish has cleared the host, so this ends in a
        // Kill that does nothing and no resume.
        Component* host = s->host.Get();
        if (!host || !host->gameObject()->activeInHierarchy()) {
            // An inactive host ends the routine for good; it is not paused until the object is
            // active again.
            Kill(s);
            continue;
        }
        Resume(s);
    }
    Compact(waiting_);
}

void Scheduler::RunEndOfFramePhase() {
    // Routines that wait for the end of the frame again are appended past n and stay for the next
    // frame. Entries are read by index because a resume may move the list.
    std::size_t n = endOfFrame_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!Current(endOfFrame_[i])) continue;
        auto s = endOfFrame_[i].state.lock();
        Component* host = s->host.Get();
        if (!host || !host->gameObject()->activeInHierarchy()) {
            Kill(s);
            continue;
        }
        Resume(s);
    }
    Compact(endOfFrame_);
}

void Scheduler::Compact(std::vector<Entry>& list) {
    std::erase_if(list, [](const Entry& e) { return !Current(e); });
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& s, bool normally) {
    // Set before the frame is destroyed, so a Stop called from a local's destructor finds nothing
    // left to do.
    s->finished = true;
    if (Component* host = s->host.Get()) host->routineCount_--;
    s->host.Reset();
    if (s->handle && !s->running) {
        s->handle.destroy();
        s->handle = {};
    }
    all_.erase(s.get());
    (void)normally;
}

void Scheduler::Kill(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    s->stopped = true;
    // A routine stopped during its own step ends at its next wait.
    if (s->running) return;
    Finish(s, false);
}

void Scheduler::Stop(const Coroutine& c) {
    auto s = c.state.lock();
    if (!s || s->finished) return;
    Kill(s);
}

void Scheduler::StopAll(Component* host) {
    if (!host || host->routineCount_ <= 0) return;
    // Collected first, because Kill erases from all_ and would disturb a loop over it. The copies
    // also keep each state alive while it is finished.
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (auto& [_, s] : all_)
        if (s->host.Get() == host && !s->stopped) mine.push_back(s);
    for (auto& s : mine) Kill(s);
}

// Routines started by awaiting have an empty name, so stopping the parent by its name does not
// reach them.
void Scheduler::StopByName(Component* host, const std::string& name) {
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (auto& [_, s] : all_)
        if (s->host.Get() == host && s->name == name && !s->stopped) mine.push_back(s);
    for (auto& s : mine) Kill(s);
}

}  // namespace engine
