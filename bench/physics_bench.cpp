// Cost of the physics queries the game makes per touch: a 3D pick ray through
// a crowded location (2,000 boxes, some tilted, under parents) and a 2D
// downward drop ray through 500 containers of every shape.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;

// With 2,000 boxes this makes 40 shelves, y from -6 to 5.7. Boxes are wider and taller than their
// spacing, so untilted neighbours overlap in x and y.
void BuildBoxes(Engine& engine, int count) {
    // Parents of 50 boxes each, so shapes come through a transform chain.
    Transform* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        // True at i = 0, so parent is set before the first box uses it.
        if (i % 50 == 0) {
            parent = engine.CreateObject("Shelf" + std::to_string(i / 50))->transform();
            parent->SetPosition({0, static_cast<float>(i / 50) * 0.3f - 6, 0});
        }
        GameObject* o = engine.CreateObject("Item" + std::to_string(i), parent);
        o->transform()->SetLocalPosition(
            {static_cast<float>(i % 50) * 0.4f - 10, 0, static_cast<float>(i % 7) * 0.1f});
        // Tilts run from 0 to 12 degrees; as 50 is not a multiple of 13, a column's tilt changes
        // from shelf to shelf.
        o->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(i % 13)});
        o->AddComponent<BoxCollider>()->SetSize({0.6f, 0.5f, 0.2f});
    }
}

void BM_PickRayAll(benchmark::State& state) {
    Engine engine;
    BuildBoxes(engine, static_cast<int>(state.range(0)));
    const Ray ray{{0.1f, 0.05f, -10}, {0, 0, 1}};
    // A ray that met nothing would time only misses. No Step has run, so the query must already
    // find the boxes just placed.
    if (Physics::RaycastAll(ray).empty()) {
        state.SkipWithError("the pick ray meets nothing");
        return;
    }
    for (auto _ : state) {
        auto hits = Physics::RaycastAll(ray);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_PickRayAll)->Arg(2000);

// Uses the same scene and ray as BM_PickRayAll, so the two timings differ only by the query.
void BM_PickRayNearest(benchmark::State& state) {
    Engine engine;
    BuildBoxes(engine, static_cast<int>(state.range(0)));
    const Ray ray{{0.1f, 0.05f, -10}, {0, 0, 1}};
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
    }
}
BENCHMARK(BM_PickRayNearest)->Arg(2000);

void BM_DropRay2D(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.CreateObject("Vessel" + std::to_string(i));
        // For 500 objects, 20 rows of 25 with y from -5 to 4.5, all below the ray's origin at y =
        // 6.
        o->transform()->SetPosition({static_cast<float>(i % 25) * 0.8f - 10,
                                     static_cast<float>(i / 25) * 0.5f - 5, static_cast<float>(i % 3)});
        // 25 % 4 is 1, so the shape shifts by one each row: column 12 goes box, polygon, edge,
        // circle, and a vertical ray passes every kind.
        switch (i % 4) {
            case 0:
                o->AddComponent<BoxCollider2D>()->size = {1.2f, 0.4f};
                break;
            case 1:
                o->AddComponent<PolygonCollider2D>();
                break;
            case 2:
                o->AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {0, -0.2f}, {1, 0}};
                break;
            case 3:
                o->AddComponent<CircleCollider2D>()->radius = 0.4f;
                break;
        }
    }
    const Vector2 origin{0.05f, 6};
    if (Physics2D::RaycastAll(origin, {0, -1}).empty()) {
        state.SkipWithError("the drop ray meets nothing");
        return;
    }
    for (auto _ : state) {
        auto hits = Physics2D::RaycastAll(origin, {0, -1});
        // Using the result keeps the compiler from dropping the query; freeing the hits is timed
        // too.
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_DropRay2D)->Arg(500);

}  // namespace
