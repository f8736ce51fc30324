// Cost of one lift on the draw-to-create wall: the whole drawing since the
// last clearing (a few strokes of screen points) classified against the one
// requested template, as the wall's recognizer does it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "props/Demo1.h"

namespace {

// A drawing of `strokes` wobbly arcs of 60 samples each, as screen points.
std::vector<engine::GesturePoint> Drawing(int strokes) {
    std::vector<engine::GesturePoint> out;
    for (int s = 0; s < strokes; ++s)
        for (int i = 0; i < 60; ++i) {
            double a = i * 0.1 + s;
            out.push_back({900 + 80 * std::cos(a) + 3 * std::sin(7.0 * i), -(500 + 80 * std::sin(a)), s});
        }
    return out;
}

void BM_WallClassification(benchmark::State& state) {
    engine::Engine engine;
    Demo1* demo = engine.CreateObject("Recognizer")->AddComponent<Demo1>();
    demo->trainingSet["circle"] = {"circle", Drawing(1)};
    demo->points = Drawing(static_cast<int>(state.range(0)));
    float score = 0;
    int n = 0;
    for (auto _ : state) {
        demo->RecognizeClick("circle", [&score](float s) { score = s; });
        benchmark::DoNotOptimize(score);
        // Each classification logs its score; keep the stored lines small.
        if (++n % 256 == 0) {
            state.PauseTiming();
            engine::LogSink::Get().Clear();
            engine::Trace::Get().Clear();
            state.ResumeTiming();
        }
    }
    state.counters["points"] = static_cast<double>(demo->points.size());
}
BENCHMARK(BM_WallClassification)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
