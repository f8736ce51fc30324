// Cost of one frame of a location-sized scene, composed the way a location
// is: 2,000 objects of which 500 carry 2D colliders and 200 carry 3D boxes,
// two cameras, a screen overlay of 300 UI elements, 200 updating components,
// 200 running tweens (some of them moving colliders), 50 routines that tick
// every frame and 200 that sleep. Ten fingers touch and drag through the
// input feed every frame, or nothing touches at all. The scaling series
// builds the same mix at 1k to 8k objects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"

namespace {

using namespace engine;

// Per-frame game work that reads the clock and moves nothing.
class Ticker : public Component {
public:
    double elapsed = 0;
    void Update() override { elapsed += Time::deltaTime(); }
};

// A pointer handler on the collider objects, so presses and drags have a receiver.
class Grab : public Component, public PointerHandler {
public:
    int events = 0;
    void OnMouseDown() override { ++events; }
    void OnMouseDrag() override { ++events; }
    void OnMouseUp() override { ++events; }
};

Routine Tick() {
    for (;;) co_await NextFrame();
}
Routine Sleep() { co_await WaitForSeconds(1e9f); }

struct Mix {
    int objects;
    int colliders2D, colliders3D, uiElements, updaters, tweens, ticking, sleeping;
};

// The location's proportions at `objects` objects.
Mix MixFor(int objects) {
    auto part = [objects](int atTwoThousand) { return atTwoThousand * objects / 2000; };
    return {objects, part(500), part(200), part(300), part(200), part(200), part(50), part(200)};
}

struct Location {
    std::vector<Ticker*> tickers;
    int built = 0;
};

GameObject* Make(Engine& engine, Location& loc, const std::string& name, Transform* parent = nullptr) {
    ++loc.built;
    return engine.CreateObject(name, parent);
}

void AddCollider2D(GameObject* o, int i) {
    switch (i % 4) {
        case 0:
            o->AddComponent<BoxCollider2D>()->size = {0.5f, 0.3f};
            break;
        case 1:
            o->AddComponent<CircleCollider2D>()->radius = 0.2f;
            break;
        case 2:
            o->AddComponent<PolygonCollider2D>();
            break;
        case 3:
            o->AddComponent<EdgeCollider2D>()->points = {{-0.3f, 0}, {0, -0.1f}, {0.3f, 0}};
            break;
    }
    o->AddComponent<Grab>();
}

Location Build(Engine& engine, const Mix& mix) {
    Location loc;
    GameObject* mainCam = Make(engine, loc, "Main Camera");
    mainCam->SetTag("MainCamera");
    mainCam->transform()->SetPosition({0, 0, -10});
    mainCam->AddComponent<Camera>()->orthographicSize = 5;
    // A second camera in front that only sees a layer nothing is on, as a
    // location's effect camera does; every pick asks it first.
    GameObject* fxCam = Make(engine, loc, "Effect Camera");
    fxCam->transform()->SetPosition({0, 0, -10});
    Camera* fx = fxCam->AddComponent<Camera>();
    fx->depth = 1;
    fx->cullingMask = 1 << 9;

    // 2D colliders: shelves of 50 across the view, every tenth one tweened.
    Transform* shelf = nullptr;
    int tweened = 0;
    for (int i = 0; i < mix.colliders2D; ++i) {
        if (i % 50 == 0) {
            shelf = Make(engine, loc, "Shelf" + std::to_string(i / 50))->transform();
            shelf->SetPosition({0, static_cast<float>((i / 50) % 10) - 4.5f, 0});
        }
        GameObject* o = Make(engine, loc, "Vessel" + std::to_string(i), shelf);
        o->transform()->SetLocalPosition(
            {static_cast<float>(i % 50) * 0.36f - 9, 0, static_cast<float>(i % 3) * 0.1f});
        AddCollider2D(o, i);
        if (i % 10 == 0 && tweened < mix.tweens) {
            tween::LocalMoveY(o->transform(), 0.2f, 1.5f).SetLoops(-1, LoopType::Yoyo);
            ++tweened;
        }
    }
    // 3D boxes: four stands of 50, some tilted.
    Transform* stand = nullptr;
    for (int i = 0; i < mix.colliders3D; ++i) {
        if (i % 50 == 0) {
            stand = Make(engine, loc, "Stand" + std::to_string(i / 50))->transform();
            stand->SetPosition({0, static_cast<float>((i / 50) % 8) - 3.8f, 1});
        }
        GameObject* o = Make(engine, loc, "Box" + std::to_string(i), stand);
        o->transform()->SetLocalPosition({static_cast<float>(i % 50) * 0.36f - 8.8f, 0.2f, 0});
        o->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(i % 13)});
        o->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    }

    // Screen overlay: panels of 14 cells along the bottom of the screen.
    GameObject* canvasObject = Make(engine, loc, "Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    Make(engine, loc, "EventSystem")->AddComponent<EventSystem>();
    GameObject* panel = nullptr;
    for (int i = 0; i < mix.uiElements; ++i) {
        int row = i / 15;
        bool isPanel = i % 15 == 0;
        GameObject* o = Make(engine, loc, isPanel ? "Panel" : "Cell", (isPanel ? canvasObject : panel)->transform());
        RectData& r = o->transform()->EnsureRect();
        if (isPanel) {
            r.anchoredPosition = {0, -520 + (row % 10) * 26.0f};
            r.sizeDelta = {1900, 24};
            panel = o;
        } else {
            r.anchoredPosition = {-910 + (i % 15) * 130.0f, 0};
            r.sizeDelta = {120, 22};
        }
        o->AddComponent<Image>();
    }

    // Updating components, the routines they host, and the rest of the tweens
    // on plain props.
    for (int i = 0; i < mix.updaters; ++i)
        loc.tickers.push_back(Make(engine, loc, "Actor" + std::to_string(i))->AddComponent<Ticker>());
    for (int i = 0; i < mix.ticking; ++i) loc.tickers[i % loc.tickers.size()]->StartCoroutine(Tick());
    for (int i = 0; i < mix.sleeping; ++i) loc.tickers[i % loc.tickers.size()]->StartCoroutine(Sleep());
    for (int i = 0; tweened < mix.tweens; ++i, ++tweened) {
        GameObject* o = Make(engine, loc, "Drifter" + std::to_string(i));
        o->transform()->SetPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i % 9) - 4, 2});
        tween::LocalMoveX(o->transform(), static_cast<float>(i % 20) - 9, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // Scenery without components fills the count, in small groups.
    Transform* group = nullptr;
    for (int i = 0; loc.built < mix.objects; ++i) {
        if (i % 8 == 0) group = Make(engine, loc, "Scenery" + std::to_string(i / 8))->transform();
        else Make(engine, loc, "Detail", group);
    }
    return loc;
}

// Ten fingers spread over the view and the bottom bar; each circles a little
// every frame.
Vector2 FingerAt(int finger, long long frame) {
    float angle = static_cast<float>(frame) * 0.2f + static_cast<float>(finger);
    Vector2 base{160.0f + finger * 170.0f, finger < 3 ? 40.0f : 300.0f + (finger % 4) * 150.0f};
    return base + Vector2{std::cos(angle), std::sin(angle)} * 25.0f;
}

void BM_LocationFrame(benchmark::State& state, bool touching) {
    Engine engine;
    Mix mix = MixFor(static_cast<int>(state.range(0)));
    Location loc = Build(engine, mix);
    InputFeed& feed = InputFeed::Get();
    long long frame = 0;
    if (touching)
        for (int f = 0; f < 10; ++f) feed.touches.push_back({f, TouchPhase::Began, FingerAt(f, frame), {}});
    // The first frames run every Start and the first layout; measure after them.
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    if (engine.scheduler().RunningCount() != static_cast<std::size_t>(mix.ticking + mix.sleeping)) {
        state.SkipWithError("routines did not start");
        return;
    }
    for (auto _ : state) {
        ++frame;
        if (touching)
            for (int f = 0; f < 10; ++f) feed.touches.push_back({f, TouchPhase::Moved, FingerAt(f, frame), {}});
        engine.Step(1.0f / 60);
    }
    benchmark::DoNotOptimize(loc.tickers.front()->elapsed);
    state.counters["objects"] = loc.built;
}

BENCHMARK_CAPTURE(BM_LocationFrame, ten_fingers, true)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LocationFrame, nothing_touching, false)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LocationFrame, scaling_ten_fingers, true)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LocationFrame, scaling_nothing_touching, false)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);

// Query cost against colliders far from the query: the same pick, drop ray
// or point test with a growing crowd of boxes off to the side.
struct FarCrowd {
    Engine engine;
    explicit FarCrowd(int far) {
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
        GameObject* near = engine.CreateObject("Near");
        near->AddComponent<BoxCollider2D>();
        for (int i = 0; i < far; ++i) {
            GameObject* o = engine.CreateObject("Far");
            o->transform()->SetPosition(
                {3 + static_cast<float>(i % 40) * 0.15f, static_cast<float>(i / 40 % 60) * 0.15f - 4.5f, 0});
            if (i % 2) o->AddComponent<BoxCollider2D>()->size = Vector2{0.1f, 0.1f};
            else o->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
        }
        engine.Step(1.0f / 60);
    }
};

void BM_PickWithFarColliders(benchmark::State& state) {
    FarCrowd crowd(static_cast<int>(state.range(0)));
    const Vector2 centre{960, 540};
    if (!ColliderPointer::Pick(centre)) {
        state.SkipWithError("the pick meets nothing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ColliderPointer::Pick(centre));
    state.counters["far"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PickWithFarColliders)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_DropRayWithFarColliders(benchmark::State& state) {
    FarCrowd crowd(static_cast<int>(state.range(0)));
    if (!Physics2D::Raycast({0, 5}, {0, -1})) {
        state.SkipWithError("the drop ray meets nothing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::Raycast({0, 5}, {0, -1}));
    state.counters["far"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_DropRayWithFarColliders)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_OverlapPointWithFarColliders(benchmark::State& state) {
    FarCrowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPoint({0.2f, 0.1f}));
    state.counters["far"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OverlapPointWithFarColliders)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
