// Cost of one engine frame with a crowd of skeleton figures: each plays a
// looping animation on track 0 and a one-shot on track 1, with a completion
// listener, as the location props do.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/media/Media.h"

namespace {

using namespace engine;

void BM_SkeletonFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    auto data = SkeletonDataAsset::Create("figure", {{"idle", 1.3f}, {"blink", 0.2f}, {"tap", 0.7f}});
    int completions = 0;
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.CreateObject("Figure" + std::to_string(i));
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->SetSkeletonDataAsset(data);
        s->state().SetAnimation(0, i % 2 ? "idle" : "blink", true);
        s->state().SetAnimation(1, "tap", false);
        s->state().Complete.Add("count", [&completions](TrackEntry*) { ++completions; });
    }
    engine.Step(1.0f / 60);
    if (MediaSystem::Get().PlayerCount() != count) {
        state.SkipWithError("figures did not join the media clock");
        return;
    }
    for (auto _ : state) engine.Step(1.0f / 60);
    benchmark::DoNotOptimize(completions);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SkeletonFrame)->Arg(300);

}  // namespace
