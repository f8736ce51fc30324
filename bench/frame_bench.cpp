// Cost of one engine frame: many objects whose update moves their transform,
// with or without a crowd of routines that are waiting.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace {

using namespace engine;

// About the smallest real per-frame work: drift the object by a velocity.
class Drifter : public Component {
public:
    Vector3 velocity{0.5f, -0.25f, 0};
    void Update() override {
        Transform* t = transform();
        t->SetLocalPosition(t->localPosition() + velocity * Time::deltaTime());
    }
};

// Parked for the whole run: the scheduler checks it each frame and never resumes it.
Routine Sleep() { co_await WaitForSeconds(1e9f); }

// Resumed every frame, so each frame also pays for one wait per routine.
Routine Tick() {
    for (;;) co_await NextFrame();
}

enum class RoutineKind { None, Sleeping, Ticking };

void BM_Frame(benchmark::State& state, RoutineKind kind) {
    const int objects = static_cast<int>(state.range(0));
    const int routines = kind == RoutineKind::None ? 0 : static_cast<int>(state.range(1));
    Engine engine;
    std::vector<Drifter*> movers;
    movers.reserve(objects);
    for (int i = 0; i < objects; ++i)
        movers.push_back(engine.CreateObject("Mover" + std::to_string(i))->AddComponent<Drifter>());
    for (int i = 0; i < routines && objects > 0; ++i)
        movers[i % objects]->StartCoroutine(kind == RoutineKind::Sleeping ? Sleep() : Tick());
    if (engine.scheduler().RunningCount() != static_cast<std::size_t>(routines)) {
        state.SkipWithError("routines did not start");
        return;
    }
    // The first frame runs every Start; measure the steady state after it.
    engine.Step(1.0f / 60);

    for (auto _ : state) engine.Step(1.0f / 60);

    benchmark::DoNotOptimize(movers.front()->transform()->localPosition());
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["objects"] = objects;
    state.counters["routines"] = routines;
}

BENCHMARK_CAPTURE(BM_Frame, objects_only, RoutineKind::None)->Args({10000, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, sleeping_routines, RoutineKind::Sleeping)
    ->Args({10000, 2000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, ticking_routines, RoutineKind::Ticking)
    ->Args({10000, 2000})
    ->Unit(benchmark::kMicrosecond);

// Routines alone, at two sizes, so growth that is worse than linear shows up.
BENCHMARK_CAPTURE(BM_Frame, ticking_routines_scaling, RoutineKind::Ticking)
    ->Args({2000, 2000})
    ->Args({2000, 8000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
