// Cost of one UI ray cast over a screen overlay of 300 elements: 30 row
// panels, each holding 9 cells, the way a long list or a toolbar looks.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/ui/UI.h"

namespace {

using namespace engine;

constexpr int kRows = 30;
constexpr int kCellsPerRow = 9;

GameObject* Element(Engine& engine, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* o = engine.CreateObject("Element", parent->transform());
    RectData& r = o->transform()->EnsureRect();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    o->AddComponent<Image>();
    return o;
}

void BM_RaycastAll(benchmark::State& state, Vector2 point) {
    Engine engine;
    GameObject* root = engine.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    for (int row = 0; row < kRows; ++row) {
        float y = -522 + row * 36.0f;
        GameObject* panel = Element(engine, root, {0, y}, {1800, 34});
        for (int cell = 0; cell < kCellsPerRow; ++cell)
            Element(engine, panel, {-800 + cell * 200.0f, 0}, {180, 30});
    }
    Canvas::ForceUpdateCanvases();
    std::size_t hits = 0;
    for (auto _ : state) {
        auto results = EventSystem::RaycastAll(point);
        hits = results.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}

}  // namespace

// Over a cell: the cell and its row panel are hit.
BENCHMARK_CAPTURE(BM_RaycastAll, over_a_cell, Vector2{960 - 800, 540 - 522 + 15 * 36});
// Between rows: every element is tested, none is hit.
BENCHMARK_CAPTURE(BM_RaycastAll, between_rows, Vector2{960, 540 - 522 + 15 * 36 + 17.5f});
