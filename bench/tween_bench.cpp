// Cost of one engine frame with a crowd of running tweens: endless yoyo moves
// on their own objects, endless scale pulses, or the same count nested in sequences.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

enum class Kind { Move, Scale, Sequence };

void BM_TweenFrame(benchmark::State& state, Kind kind) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < count; ++i) {
        Transform* t = engine.CreateObject("Tweened" + std::to_string(i))->transform();
        float to = static_cast<float>(i % 7);
        switch (kind) {
            case Kind::Move: tween::Move(t, {to, 1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
            case Kind::Scale: tween::Scale(t, 1.2f, 0.3f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); break;
            case Kind::Sequence:
                if (i % 2 == 0)
                    tween::NewSequence()
                        .Append(tween::LocalMoveY(t, 0.5f, 0.2f).SetRelative())
                        .Append(tween::LocalMoveY(t, -0.5f, 0.15f).SetRelative())
                        .SetLoops(-1);
                break;
        }
    }
    // The first frame captures every start value; measure the steady state after it.
    engine.Step(1.0f / 60);
    const std::size_t expected = kind == Kind::Sequence ? static_cast<std::size_t>(count / 2)
                                                        : static_cast<std::size_t>(count);
    if (TweenManager::Get().ActiveCount() != expected) {
        state.SkipWithError("tweens did not start");
        return;
    }
    for (auto _ : state) engine.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK_CAPTURE(BM_TweenFrame, move, Kind::Move)->Arg(2000);
BENCHMARK_CAPTURE(BM_TweenFrame, scale, Kind::Scale)->Arg(2000);
// 1,000 sequences of two nested tweens each: 2,000 running tweens.
BENCHMARK_CAPTURE(BM_TweenFrame, sequence, Kind::Sequence)->Arg(2000);

}  // namespace
