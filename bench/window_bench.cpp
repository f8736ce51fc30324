// Frames per second of the window back end drawing the hub, the busiest
// location, while ten fingers drag across it: game step, the frame painted
// on the CPU and presented through SDL's software renderer (run it under
// Xvfb: `xvfb-run -a build/pp_bench --benchmark_filter=Window`). The game
// logic's share of each frame is reported beside it as logic_ms. Without a
// display the benchmark skips itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "app/WindowPlay.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/input/InputFeed.h"
#include "engine/render/DebugPicture.h"
#include "engine/window/Window.h"

namespace {

constexpr int kFingers = 10;
constexpr const char* kNoFirstRun = R"({"storeVersion_ios":"0.0.1","firstInGame":false,"watchedOPAnim":true})";

void BM_WindowHubTenFingers(benchmark::State& state) {
    engine::WindowOptions wo;
    wo.width = static_cast<int>(state.range(0));
    wo.height = static_cast<int>(state.range(1));
    wo.vsync = false;
    wo.software = true;
    std::unique_ptr<engine::Window> window = engine::Window::Open(wo);
    if (!window) {
        const auto& lines = engine::LogSink::Get().Lines();
        std::string why = lines.empty() ? "no display" : lines.back().text;
        state.SkipWithError((why + " (run under xvfb-run)").c_str());
        return;
    }
    app::ResetRunState(false);
    engine::Preferences::Get().SetString("data", kNoFirstRun);
    engine::SetDebugWindowDetail(true);
    {
        engine::Engine e;
        auto& feed = engine::InputFeed::Get();
        app::PrepareGame(e, PP_ASSETS_DIR);
        window->Pump(feed);
        e.LoadSceneNow("Main");
        e.StepFrames(30);
        // Fingers land on the hub's toys and food, then circle.
        const engine::Vector3 starts[kFingers] = {{0, -3, 0},  {1.5f, -3, 0},  {-8, 4, 0},   {-4, 4, 0},  {0, 4, 0},
                                                  {4, 4, 0},   {8, 4, 0},      {-6, -3.6f, 0}, {9.1f, -3.6f, 0}, {-7, -2.5f, 0}};
        engine::Camera* cam = engine::Camera::main();
        engine::Vector2 at[kFingers];
        for (int f = 0; f < kFingers; ++f) {
            engine::Vector3 s = cam ? cam->WorldToScreenPoint(starts[f]) : engine::Vector3{100.0f * f, 100, 0};
            at[f] = {s.x, s.y};
            feed.touches.push_back({f, engine::TouchPhase::Began, at[f], {}});
        }
        double logicSeconds = 0;
        long long frame = 0;
        for (auto _ : state) {
            window->Pump(feed);
            float a = static_cast<float>(frame++) * 0.1f;
            for (int f = 0; f < kFingers; ++f)
                feed.touches.push_back({f, engine::TouchPhase::Moved, at[f] + engine::Vector2{std::cos(a + f), std::sin(a + f)} * 40.0f, {}});
            auto t0 = std::chrono::steady_clock::now();
            e.Step(1.0f / 60.0f);
            logicSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            window->Present(engine::RenderDebugFrame());
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["logic_ms"] = state.iterations() ? logicSeconds * 1000 / static_cast<double>(state.iterations()) : 0;
    }
    engine::SetDebugWindowDetail(false);
    engine::Trace::Get().SetEnabled(true);
}
BENCHMARK(BM_WindowHubTenFingers)->Args({960, 540})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
