// Owns every running tween and advances them: normal tweens in the tween
// phase by the scaled delta, fixed-update tweens once per fixed step.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager : public Service {
public:
    explicit TweenManager(Engine& engine);

    // The current engine's manager, created on first use. An engine must be current.
    static TweenManager& Get();

    // Takes a new tween; its first advance is in the next frame's tween phase
    // (or the next fixed step), never in the frame that created it.
    void Add(std::shared_ptr<detail::TweenCore> core);

    // Kills the tweens whose target is `target`, and the sequences holding one;
    // `complete` jumps each to its end first. Returns how many were killed.
    int KillAll(const Ref<GameObject>& target, bool complete = false);
    int KillAll(bool complete = false);
    // Top-level tweens and sequences not yet killed.
    std::size_t ActiveCount() const;

private:
    void Advance(bool fixedStep);
    std::vector<std::shared_ptr<detail::TweenCore>> Snapshot() const;

    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    // Created since the last advance; kept apart so callbacks can create tweens mid-advance.
    std::vector<std::shared_ptr<detail::TweenCore>> pending_;
    long long fixedSteps_ = 0;
    // Whether the last frame pass saw a fixed-step tween, and the marks before
    // it: with none and no mark since, a fixed step has nothing to advance.
    bool fixedSeen_ = false;
    std::uint64_t fixedMarksSeen_ = 0;
};

}  // namespace engine
