#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t kLookahead = 4;
constexpr std::size_t kAheadBytes = 320;
}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    engine.AddSystem(Phase::Tweens, [this] { Advance(false); });
    engine.AddSystem(Phase::Fixed, [this] { Advance(true); });
}

TweenManager& TweenManager::Get() { return Engine::Current().GetService<TweenManager>(); }

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    if (!core) return;
    const Clock& clock = engine_.clock();
    core->createdFrame = clock.frameCount;
    // Made inside a fixed step: that step's tween pass must skip it too.
    core->createdFixedStep = fixedSteps_ + (clock.inFixedStep ? 1 : 0);
    pending_.push_back(std::move(core));
}

void TweenManager::Advance(bool fixedStep) {
    if (fixedStep && !fixedSeen_ && fixedMarksSeen_ == detail::TweenCore::fixedMarks()) {
        ++fixedSteps_;
        return;
    }
    if (!fixedStep) {
        fixedSeen_ = false;
        fixedMarksSeen_ = detail::TweenCore::fixedMarks();
    }
    for (auto& p : pending_)
        if (!p->killed() && !p->nested()) tweens_.push_back(std::move(p));
    pending_.clear();

    const Clock& clock = engine_.clock();
    const float dt = clock.deltaTime;  // the fixed step inside fixed steps
    const long long frame = clock.frameCount;
    const long long step = fixedSteps_ + 1;
    // Index loop: callbacks may add tweens (they go to pending_) but never resize tweens_.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // Each tween's state spans a few cache lines; ask for those of a tween
        // a little ahead so their loads overlap with this one's work.
        if (i + kLookahead < tweens_.size()) {
            const char* ahead = reinterpret_cast<const char*>(tweens_[i + kLookahead].get());
            for (std::size_t line = 0; line < kAheadBytes; line += 64) __builtin_prefetch(ahead + line);
        }
        detail::TweenCore* t = tweens_[i].get();
        if (t->killed() || t->nested()) continue;
        if (t->fixedUpdate() != fixedStep) {
            fixedSeen_ = fixedSeen_ || t->fixedUpdate();
            continue;
        }
        if (!t->TargetsAlive()) {
            t->KillSilently();
            continue;
        }
        if (fixedStep ? t->createdFixedStep >= step : t->createdFrame >= frame) continue;
        t->Advance(dt);
    }
    if (fixedStep) ++fixedSteps_;
    std::erase_if(tweens_, [](const auto& t) { return t->killed() || t->nested(); });
}

std::vector<std::shared_ptr<detail::TweenCore>> TweenManager::Snapshot() const {
    std::vector<std::shared_ptr<detail::TweenCore>> all;
    all.reserve(tweens_.size() + pending_.size());
    for (const auto& t : tweens_)
        if (!t->killed() && !t->nested()) all.push_back(t);
    for (const auto& t : pending_)
        if (!t->killed() && !t->nested()) all.push_back(t);
    return all;
}

int TweenManager::KillAll(const Ref<GameObject>& target, bool complete) {
    const GameObject* obj = target.Get();
    if (!obj) return 0;
    int killed = 0;
    // A snapshot: completing runs callbacks, which may create or kill tweens.
    for (const auto& t : Snapshot()) {
        if (t->killed() || !t->Refers(obj)) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (const auto& t : Snapshot()) {
        if (t->killed()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& t : tweens_)
        if (!t->killed() && !t->nested()) ++n;
    for (const auto& t : pending_)
        if (!t->killed() && !t->nested()) ++n;
    return n;
}

}  // namespace engine
